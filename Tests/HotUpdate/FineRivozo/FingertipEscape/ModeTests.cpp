// The mode is the scene name: plain "FingertipEscape", red and green "EscapeFire" (and any other name), red and
// blue "BreakEncirclement". The coloured modes paint every placed mover afresh; the plain mode paints nothing.
#include "Engine/Core/Math/Color.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ArcadeTestPrinters.h"
#include "Tests/HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Color;

// Sets alpha to 1, because a mover's alpha changes while it fades in and would otherwise spoil the
// comparison with the plain palette colours.
Color Rgb(Color c) {
    return {c.r, c.g, c.b, 1.0f};
}

TEST(FingertipEscapeModes, ThePlainNameWinsAndAnyUnknownNameIsRedAndGreen) {
    struct Case {
        const char* scene;
        ArcadeMode mode;
    };
    // The name is matched by the part it contains: "MyBreakEncirclementDay" still gives blue.
    // "FingertipEscapeBreakEncirclement" contains both known names and gives the plain mode, so
    // the order of precedence matters.
    const Case cases[] = {
        {"FingertipEscape", ArcadeMode::Plain()},
        {"EscapeFire", ArcadeMode::WithSecond(ArcadeColors::Green)},
        {"BreakEncirclement", ArcadeMode::WithSecond(ArcadeColors::Blue)},
        {"FingertipEscapeBreakEncirclement", ArcadeMode::Plain()},
        {"MyBreakEncirclementDay", ArcadeMode::WithSecond(ArcadeColors::Blue)},
        {"SomethingElse", ArcadeMode::WithSecond(ArcadeColors::Green)},
    };
    for (const Case& c : cases) EXPECT_EQ(FingertipEscapeGameManager::Modes().Pick(c.scene), c.mode) << c.scene;
}

class FingertipEscapeModeTest : public FingertipEscapeTest {
protected:
    // The tint of everything placed so far: the figure, enemies, keys and both bars of each pair.
    std::vector<Color> PlacedColours() {
        std::vector<Color> colours;
        auto add = [&](const Engine::GameObject* go) {
            colours.push_back(Rgb(go->GetComponent<Engine::SpriteRenderer>()->Color()));
        };
        // The manager's lists do not supply the figure, so it is added by itself. The chaser, if
        // active, comes in through EnemiesInPlay.
        add(Game().Player());
        for (FingertipEscapeCharactor* m : EnemiesInPlay()) add(m->GetGameObject());
        for (FingertipEscapeCharactor* m : KeysInPlay()) add(m->GetGameObject());
        for (const auto& pair : Game().ObstacleExistsList()) {
            add(pair.First->GetGameObject());
            add(pair.Second->GetGameObject());
        }
        return colours;
    }
};

TEST_F(FingertipEscapeModeTest, EachSceneNamePaintsItsMoversInRedAndItsOwnSecondColourOrNotAtAll) {
    struct Case {
        const char* scene;
        bool coloured;
        Color second;
    };
    const Case cases[] = {
        {"FingertipEscape", false, {}},
        {"EscapeFire", true, ArcadeColors::Green},
        {"BreakEncirclement", true, ArcadeColors::Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Enter(c.scene);
        EXPECT_EQ(Game().SceneName(), c.scene);
        StartPlaying();
        MakePlayerUntouchable();
        // Waits for at least one enemy, key and pair together, so that the colours collected below
        // cover every kind of mover.
        ASSERT_TRUE(RunUntil(
            [&] {
                return !Game().EnemyExistsList().empty() && !Game().KeyExistsList().empty() &&
                       !Game().ObstacleExistsList().empty();
            },
            30.0));
        // The figure is painted at every reset: restarting a dozen times gives a dozen new draws.
        std::vector<Color> colours = PlacedColours();
        // With the first one this makes 13 draws for the figure alone. If both colours were
        // equally likely and the draws independent, one would be missing in about 1 of 4096 runs,
        // before counting the other movers.
        for (int i = 0; i < 12; ++i) {
            Tap("UICanvas/GameUI/BtnSeting");
            Tap("UICanvas/SetPanel/BtnRestart");
            colours.push_back(Rgb(Game().Player()->GetComponent<Engine::SpriteRenderer>()->Color()));
        }
        int red = 0, second = 0;
        for (const Color& colour : colours) {
            if (!c.coloured) {
                // White leaves a sprite untinted, and its alpha of 1 agrees with what Rgb returns.
                EXPECT_EQ(colour, Color::white);
                continue;
            }
            const bool isRed = colour == ArcadeColors::Red, isSecond = colour == c.second;
            EXPECT_TRUE(isRed || isSecond) << colour;
            red += isRed;
            second += isSecond;
        }
        // The check in the loop would also pass if all movers had the same colour, so each of the
        // two must turn up at least once.
        if (c.coloured) {
            EXPECT_GT(red, 0);
            EXPECT_GT(second, 0);
        }
    }
}

}  // namespace
}  // namespace Lumora::Testing
