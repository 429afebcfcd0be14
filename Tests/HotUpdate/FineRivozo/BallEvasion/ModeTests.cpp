// Mode by scene name: which names are plain, which colours the coloured ones paint the ball with, and the camera
// that blinks in "TouchZoo".
#include "Engine/Animation/Animator.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionSceneBuilder.h"
#include "Tests/HotUpdate/FineRivozo/BallEvasion/BallEvasionTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Corvath::BallEvasionGameManager;
using Corvath::GameState;
using Engine::Color;

// Looks the renderers up afresh on each call, because a scene load or a change of skin replaces
// the ball and pointers fetched before it would belong to the old one.
std::vector<Engine::SpriteRenderer*> BallParts() {
    return BallEvasionGameManager::Instance->Player()->GetComponentsInChildren<Engine::SpriteRenderer>(true);
}

// Asks the mode table directly, without loading a scene. "MyOceanAdventureTwo" shows that a name
// matches when it merely contains the key, and "SomethingElse" takes the fallback.
TEST(BallEvasionModeTable, ContainsTestsInOrderWithRedAndGreenForAnyOtherName) {
    struct Case {
        const char* scene;
        bool coloured;
        // Red is the first colour of each coloured mode, so a case names only the second. For a
        // plain scene it stays at its default and is not compared.
        Color second;
    };
    const Case cases[] = {
        {"BallEvasion", false, {}},
        {"TouchZoo", true, ArcadeColors::Green},
        {"OceanAdventure", true, ArcadeColors::Blue},
        {"BallEvasionOceanAdventure", false, {}},  // the plain test runs first
        {"MyOceanAdventureTwo", true, ArcadeColors::Blue},
        {"SomethingElse", true, ArcadeColors::Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const ArcadeMode mode = BallEvasionGameManager::Modes().Pick(c.scene);
        EXPECT_EQ(mode.Coloured, c.coloured);
        if (c.coloured) {
            EXPECT_EQ(mode.Second, c.second);
        }
    }
}

class BallEvasionModeTest : public BallEvasionTest {};

// Checks tint and picture together, since the colour on screen is the product of both.
TEST_F(BallEvasionModeTest, ThePlainSceneLeavesTheBallItsOwnColoursAndTheColouredOnesPaintEveryPart) {
    struct Case {
        const char* scene;
        bool coloured;
        Color second;
    };
    const Case cases[] = {
        {"BallEvasion", false, {}},
        {"TouchZoo", true, ArcadeColors::Green},
        {"OceanAdventure", true, ArcadeColors::Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::set<std::string> seen;
        // The colours are drawn at random, so one load proves little. Six loads of three parts
        // give 18 tints; with even, independent draws all would match in about 1 of 131,000 runs.
        for (int load = 0; load < 6; ++load) {
            Enter(c.scene);
            EXPECT_EQ(Game().Mode().Coloured, c.coloured);
            const auto parts = BallParts();
            ASSERT_EQ(parts.size(), 3u) << "body, decoration and face";
            for (Engine::SpriteRenderer* part : parts) {
                const Color tint = part->Color();
                const Color texel = part->Sprite()->Texture()->GetPixel(50, 50);
                if (!c.coloured) {
                    EXPECT_EQ(tint, Color::white);
                    continue;
                }
                // A tint multiplies: only a white picture comes out in the pure colour.
                EXPECT_EQ(Color(texel.r, texel.g, texel.b, 1.0f), Color::white);
                // Must stop the test here: the next line files anything that is not red as
                // "second", so a wrong tint would otherwise count as the second colour.
                ASSERT_TRUE(tint == ArcadeColors::Red || tint == c.second) << tint;
                seen.insert(tint == ArcadeColors::Red ? "red" : "second");
            }
        }
        if (c.coloured) {
            EXPECT_EQ(seen.size(), 2u) << "parts of one figure come out in both colours";
        }
    }
    // The loop ended in a coloured scene, so the plain one is loaded again before its picture is
    // read.
    Enter("BallEvasion");
    EXPECT_NE(BallParts().front()->Sprite()->Texture()->GetPixel(50, 50), Color::white)
        << "the plain ball keeps its coloured picture";
}

TEST_F(BallEvasionModeTest, EveryResetAndEveryChangeOfSkinPaintsTheBallAfresh) {
    Enter("TouchZoo");
    // Writes one letter per part in hierarchy order, such as "RGR"; anything that is not red
    // becomes G.
    auto pattern = [] {
        std::string p;
        for (Engine::SpriteRenderer* part : BallParts()) p += part->Color() == ArcadeColors::Red ? 'R' : 'G';
        return p;
    };
    std::set<std::string> afterReset;
    // A single reset may repeat the previous pattern by chance, so twelve are made and only a
    // second distinct pattern is required.
    for (int i = 0; i < 12; ++i) {
        Game().Reset(GameState::Idle);
        afterReset.insert(pattern());
    }
    EXPECT_GT(afterReset.size(), 1u);
    std::set<std::string> afterSwap;
    for (int i = 0; i < 12; ++i) {
        // The index stays 0, so a changed pattern comes from new paint and not from a different
        // skin.
        Game().SwapPlayer(0);
        Step();  // the old ball goes at the end of the frame
        ASSERT_EQ(BallParts().size(), 3u);
        afterSwap.insert(pattern());
    }
    EXPECT_GT(afterSwap.size(), 1u);
}

TEST_F(BallEvasionModeTest, TheTouchZooCameraBlinksFromWaitingToGameOverOnly) {
    Enter("TouchZoo");
    Engine::Animator* animator = Game().cameraAnimator.Get();
    ASSERT_NE(animator, nullptr);
    // Reads the parameter at the moment of the call, so the same lambda serves before and after
    // each state change.
    const auto blinking = [&] { return animator->GetBool(BallEvasionGameManager::kBlingParameter); };
    EXPECT_FALSE(blinking());
    const struct {
        GameState state;
        bool blinks;
    } steps[] = {
        {GameState::PlayerSelect, false}, {GameState::WaitToStart, true}, {GameState::Pause, true},
        {GameState::Playing, true},       {GameState::Over, true},        {GameState::Idle, false},
    };
    // The states follow one another in one scene, so each starts from what the last one left. Idle
    // comes after Over to show that the blinking is switched off again.
    for (const auto& s : steps) {
        Game().ChangeGameState(s.state);
        // Gives the animator time to follow the parameter, as the checks cover both the parameter
        // and the animation state that is really playing.
        RunFrames(3);
        EXPECT_EQ(blinking(), s.blinks) << static_cast<int>(s.state);
        EXPECT_EQ(animator->GetCurrentStateInfo().IsName("Bling"), s.blinks);
    }
    for (const char* scene : {"BallEvasion", "OceanAdventure"}) {
        Enter(scene);
        EXPECT_FALSE(Game().cameraAnimator.Alive()) << scene;
    }
}

}  // namespace
}  // namespace Lumora::Testing
