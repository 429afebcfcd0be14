/*
 * Plays the brick game once for each row of a mode table and checks that the name of the scene
 * entered selects the colours, the time and brick quota of both levels and the ball's start
 * height. A coloured mode paints by random draws, so it is checked by which colours occur and in
 * what rough proportion, while the plain mode is compared object by object with the scene's own
 * colours. For that comparison the ball and paddle colours are noted on entry, before play starts.
 * Two further tests look at the ball and paddle behind the start panel and at a dropped pick-up.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerLayout.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerSceneBuilder.h"
#include "Tests/HotUpdate/FineRivozo/BricksBreaker/BricksBreakerTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Color;

// One scene and what it has to give: time1 and quota1 belong to level 1, time2 and quota2 to level
// 2. The second colour partners red in a coloured mode; the plain mode paints with neither, yet
// its row is still compared with the game's color1.
struct ModeCase {
    const char* scene;
    bool coloured;
    Color second;
    float time1;
    int quota1;
    float time2;
    int quota2;
    // Height of the ball at the start of both levels.
    float startY;
};

// The mode is the exact scene name: a name the table does not know is coloured red and green and keeps the
// level values the game starts with.
const ModeCase kModes[] = {
    {"BricksBreaker", false, ArcadeColors::Green, 90.0f, 33, 90.0f, 38, -2.72f},
    {"PickingPeach", true, ArcadeColors::Green, 90.0f, 29, 60.0f, 25, -2.6f},
    {"CatExterminateRat", true, ArcadeColors::Blue, 90.0f, 29, 60.0f, 25, -2.72f},
    {"BricksBreakerHard", true, ArcadeColors::Green, 90.0f, 33, 90.0f, 33, -2.72f},
};

class BricksBreakerModeTest : public BricksBreakerTest {
protected:
    void SetUp() override {
        BricksBreakerTest::SetUp();
        // A name the scene table does not know, so registered here by hand.
        Engine::SceneRegistry::Register("BricksBreakerHard", "Scenes/Tests/BricksBreakerHard.scene",
                                        BricksBreakerSceneBuilder::Build);
    }

    // What the level build paints: every piece of the level, the main ball and the paddle.
    static std::vector<Color> PaintedColours() {
        // The order, pieces first, then ball, then paddle, has to match PlainColours, because the
        // plain mode compares the two vectors element by element.
        std::vector<Color> colours;
        for (Engine::GameObject* piece : Pieces()) {
            colours.push_back(piece->GetComponent<Engine::SpriteRenderer>()->Color());
        }
        colours.push_back(MainBall().Renderer()->Color());
        colours.push_back(Paddle().Renderer()->Color());
        return colours;
    }

    // The scene's own colours of the same objects: the level template's pieces, the ball and paddle as built.
    std::vector<Color> PlainColours() const {
        std::vector<Color> colours;
        // The template is picked by the level the game is on, so the expected list moves on to
        // level 2 together with the game. The comparison also relies on the built level listing
        // its pieces in the template's child order.
        Engine::GameObject* level = (Game().Level >= 2 ? Game().level2 : Game().level1).Get();
        for (Engine::Transform* piece : level->GetTransform()->Children()) {
            colours.push_back(piece->GetGameObject()->GetComponent<Engine::SpriteRenderer>()->Color());
        }
        colours.push_back(_builtBall);
        colours.push_back(_builtPaddle);
        return colours;
    }

    // Use this in place of a bare Enter wherever ExpectPainted follows. The plain comparison reads
    // the two colours kept here, which otherwise would be unset or left from an earlier scene.
    void EnterAndNoteColours(const char* scene) {
        Enter(scene);
        _builtBall = MainBall().Renderer()->Color();
        _builtPaddle = Paddle().Renderer()->Color();
    }

    void ExpectPainted(const ModeCase& c) const {
        const std::vector<Color> colours = PaintedColours();
        if (!c.coloured) {
            EXPECT_EQ(colours, PlainColours());
            return;
        }
        int red = 0, second = 0;
        for (const Color& colour : colours) {
            // A failed ASSERT leaves only this helper, so the calling test still runs its
            // remaining checks.
            ASSERT_TRUE(colour == ArcadeColors::Red || colour == c.second) << colour;
            (colour == ArcadeColors::Red ? red : second)++;
        }
        // Some 40 draws at 4 : 6 odds: both colours show.
        EXPECT_GT(red, 0);
        // The bound is loose on purpose of chance. Level 1 paints 38 objects, 36 pieces plus ball
        // and paddle: 25 red and 13 second pass, as 13 > 25 / 2 = 12, while 26 and 12 fail, as 12
        // is not above 13.
        EXPECT_GT(second, red / 2);
    }

    Color _builtBall;
    Color _builtPaddle;
};

TEST_F(BricksBreakerModeTest, EachSceneNameGivesItsColoursLevelTableAndBallStart) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.scene);
        EnterAndNoteColours(c.scene);
        EXPECT_EQ(Game().Mode().Coloured, c.coloured);
        if (c.coloured) {
            EXPECT_EQ(Game().Mode().Second, c.second);
        }
        // Checked for the plain mode too, where color1 has to be green although nothing is painted
        // with it.
        EXPECT_EQ(Game().color1, c.second);
        EXPECT_EQ(Game().State(), BricksBreakerGameState::Menu);

        StartPlaying();
        EXPECT_EQ(Game().Level, 1);
        EXPECT_EQ(Game().TimeTotal(), c.time1);
        EXPECT_EQ(Game().NormalBricks, c.quota1);
        EXPECT_EQ(static_cast<int>(Pieces().size()), BricksBreakerLayout::PieceCount(1));
        // A level with fewer pieces than its quota could not be won by breaking them.
        EXPECT_GE(BricksBreakerLayout::PieceCount(1), c.quota1);
        EXPECT_FLOAT_EQ(MainBall().OriginPosition().y, c.startY);
        ExpectPainted(c);

        // Winning level 1 builds level 2 with its own row of the table, painted afresh.
        Game().BreakBricks = Game().NormalBricks;
        // Only the count was set by hand. The game notices the met quota during this step and goes
        // to Interval with level 2 already built.
        Step();
        ASSERT_EQ(Game().State(), BricksBreakerGameState::Interval);
        EXPECT_EQ(Game().Level, 2);
        EXPECT_EQ(Game().TimeTotal(), c.time2);
        EXPECT_EQ(Game().NormalBricks, c.quota2);
        EXPECT_EQ(static_cast<int>(Pieces().size()), BricksBreakerLayout::PieceCount(2));
        EXPECT_GE(BricksBreakerLayout::PieceCount(2), c.quota2);
        // Here the ball's actual position is read, not its stored origin, so the level change must
        // really have put the ball back.
        EXPECT_FLOAT_EQ(MainBall().GetTransform()->Position().y, c.startY);
        ExpectPainted(c);
    }
}

TEST_F(BricksBreakerModeTest, BehindTheStartPanelTheBallAndPaddleAlreadyWearTheModesColours) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.scene);
        Enter(c.scene);
        ASSERT_EQ(Game().State(), BricksBreakerGameState::Menu);
        // The template supplies the expected plain colour, because a colour noted from the ball
        // after Enter would only be compared with itself.
        const Color own = Game().mainBallTemplate->GetComponentInChildren<Engine::SpriteRenderer>(true)->Color();
        for (const Color colour : {MainBall().Renderer()->Color(), Paddle().Renderer()->Color()}) {
            if (c.coloured) {
                EXPECT_TRUE(colour == ArcadeColors::Red || colour == c.second) << colour;
            } else {
                EXPECT_NE(colour, ArcadeColors::Red);
                EXPECT_NE(colour, ArcadeColors::Green);
            }
        }
        if (!c.coloured) {
            EXPECT_EQ(MainBall().Renderer()->Color(), own);
        }
    }
}

TEST_F(BricksBreakerModeTest, PickUpsArePaintedLikeTheBricksInTheColouredModesOnly) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.scene);
        Enter(c.scene);
        StartPlaying();
        Park(MainBall(), {1.8f, -1.0f});
        const Color own = Game().slow->GetComponent<Engine::SpriteRenderer>()->Color();
        // The scripted drop has to be in place before SetBallCount, which makes the draw. Item 2
        // is the slow pick-up.
        ScriptDrop(2, 0.0f);
        Game().SetBallCount();
        const std::vector<Engine::GameObject*> drops = Game().Drops();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0]->Name(), "slowbrick(Clone)");
        // One exact colour is expected, the mode's second, where a brick may also be red. In the
        // plain mode the clone keeps the colour of its template.
        EXPECT_EQ(drops[0]->GetComponent<Engine::SpriteRenderer>()->Color(), c.coloured ? c.second : own);
    }
}

}  // namespace
}  // namespace Lumora::Testing
