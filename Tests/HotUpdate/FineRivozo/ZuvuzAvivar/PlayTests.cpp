/*
 * Plays the flyer's game through simulated frames: collecting stars, crashing, spawning and
 * recycling obstacles, pausing, flapping and the automatic restart of split-screen scenes. Tests
 * place named objects on the flyer and run a few frames so that the physics contact takes effect,
 * then read the score, the stored best, the panels and the sounds. Hover is called before longer
 * stretches of play, so that the flyer's own fall does not interfere.
 */
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudMovement.h"
#include "Tests/HotUpdate/FineRivozo/ZuvuzAvivar/ZuvuzAvivarTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Lumora::Testing {
namespace {

using Game = RorozaRarudGameManager;

class ZuvuzAvivarPlayTest : public ZuvuzAvivarTest {
protected:
    void SetUp() override {
        ZuvuzAvivarTest::SetUp();
        Enter("RorozaRarudGame");
    }

    static const Engine::Sprite* Shown() { return Flyer().GetComponent<Engine::SpriteRenderer>()->Sprite().get(); }
    // The tag makes the object deadly, and the short run gives physics time to report the contact.
    void Crash() {
        PutOnFlyer("Pipe", "Finish");
        RunFor(0.05);
    }
};

TEST_F(ZuvuzAvivarPlayTest, StarsScoreOneByOneAndTheStoredBestRisesDuringTheRun) {
    Hover();
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/ScoreText"), "0");
    // The best is written after the scene was entered, so the game has to read the stored value
    // during the run. The first two stars leave it at 2, and the third lifts it to 3.
    Engine::Prefs::SetInt("RorozaRarudBestScore", 2);
    const size_t stars = Heard("star");
    for (int i = 1; i <= 4; ++i) {
        const Engine::Handle<Engine::GameObject> star(PutOnFlyer("Star"));
        RunFor(0.05);
        EXPECT_FALSE(star.Alive()) << "a collected star goes";
        EXPECT_EQ(Flyer().moneyAmout, i);
        EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/ScoreText"), std::to_string(i));
        EXPECT_EQ(Engine::Prefs::GetInt("RorozaRarudBestScore", -1), std::max(i, 2)) << i;
    }
    EXPECT_EQ(Heard("star"), stars + 4);
    // Only the exact name counts.
    PutOnFlyer("Star2");
    PutOnFlyer("BigStar");
    RunFor(0.05);
    EXPECT_EQ(Flyer().moneyAmout, 4);

    Crash();
    EXPECT_TRUE(Game::isOver);
    EXPECT_TRUE(Game::isPause);
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/CurrentScore"), "4");
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/BestScore"), "历史最佳：4");
    EXPECT_FALSE(Shows("UICanvas/GameOver"));
    // With the 0.05 s inside Crash, the checks fall at 0.95 s and 1.15 s, so the panel has to
    // appear about 1 s after the crash.
    RunFor(0.9);
    EXPECT_FALSE(Shows("UICanvas/GameOver"));
    RunFor(0.2);
    EXPECT_TRUE(Shows("UICanvas/GameOver"));
    EXPECT_EQ(Shown(), Game().SpritePlayer3.get()) << "the crashed frame";

    // Nothing spawns or moves towards the flyer any more, and a plain scene does not reload itself.
    const int obstacles = ObstaclesInPlay();
    // Six seconds would be long enough for several spawns and for the reload that a split-screen
    // scene makes.
    RunFor(6.0);
    EXPECT_EQ(ObstaclesInPlay(), obstacles);
    EXPECT_TRUE(Shows("UICanvas/GameOver"));

    ASSERT_TRUE(Ui().Click("UICanvas/GameOver/Box/BtnRestart"));
    RunFrames(2);
    EXPECT_EQ(Active(), "RorozaRarudGame");
    EXPECT_FALSE(Game::isOver);
    EXPECT_EQ(Flyer().moneyAmout, 0);
}

TEST_F(ZuvuzAvivarPlayTest, ObstaclesComeEveryIntervalFromTheirTemplatesPlaceAndLeaveAtTheEnd) {
    Hover();
    EXPECT_EQ(ObstaclesInPlay(), 0);
    // The checks at 1.45 s and 1.55 s enclose the first spawn.
    RunFor(1.45);
    EXPECT_EQ(ObstaclesInPlay(), 0);
    RunFor(0.1);
    ASSERT_EQ(ObstaclesInPlay(), 1);
    const int n = Game().chooseObstacle;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 8);
    const auto* copy = Engine::FindObjectOfType<RorozaRarudMovement>();
    // Scenery carries the same movement component, so a search by type alone may return a cloud or
    // the ground. The tag singles out the obstacle.
    for (const RorozaRarudMovement* m : Engine::FindObjectsOfType<RorozaRarudMovement>()) {
        if (m->CompareTag("Finish")) copy = m;
    }
    // The chosen number counts from 1, so a 3 means the template at index 2.
    const Engine::Transform* original = Game().Obstacles[static_cast<size_t>(n - 1)].Get()->GetTransform();
    // Where its template stands, moved on by the frames since.
    EXPECT_NEAR(copy->GetTransform()->Position().x, original->Position().x, 0.25f);
    EXPECT_FLOAT_EQ(copy->GetTransform()->Position().y, original->Position().y);
    EXPECT_EQ(copy->Name(), original->GetGameObject()->Name() + "(Clone)");

    // Past the far end an obstacle goes while the scenery starts over.
    Game().maxTime = 1000.0f;
    Flyer().GetTransform()->SetPosition({-20.0f, 0.0f, 0.0f});
    const float ground = Ui().Find("Ground0")->GetTransform()->Position().x;
    RunFor(3.7);
    EXPECT_EQ(ObstaclesInPlay(), 0);
    // The course moves to the left, so a larger x than before is possible only if the piece was
    // put back.
    EXPECT_GT(Ui().Find("Ground0")->GetTransform()->Position().x, ground) << "started over at the right";
}

TEST_F(ZuvuzAvivarPlayTest, APauseFreezesCourseSpawningAndFlyerAndTheNextObstacleComesAFullIntervalAfter) {
    Hover();
    RunFor(1.0);
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/BtnPause"));
    EXPECT_TRUE(Game::isPause);
    EXPECT_TRUE(Shows("UICanvas/PausePanel"));
    // Gravity is switched on during the pause, so a steady height proves that the pause holds the
    // flyer and not the earlier Hover.
    Body().SetGravityScale(2.5f);
    RunFrames(2);
    const float y = Flyer().GetTransform()->Position().y;
    const float cloud = Ui().Find("Cloud0")->GetTransform()->Position().x;
    RunFor(3.0);
    EXPECT_NEAR(Flyer().GetTransform()->Position().y, y, 1e-3f) << "the flyer hangs at its height";
    EXPECT_FLOAT_EQ(Ui().Find("Cloud0")->GetTransform()->Position().x, cloud);
    EXPECT_EQ(ObstaclesInPlay(), 0);

    ASSERT_TRUE(Ui().Click("UICanvas/PausePanel/Box/BtnResume"));
    EXPECT_FALSE(Game::isPause);
    Hover();
    // One second had been played before the pause. If the rest of the interval were kept, an
    // obstacle would come about 0.5 s after the resume, but none may come before about 1.5 s.
    RunFor(1.4);
    EXPECT_EQ(ObstaclesInPlay(), 0);
    EXPECT_LT(Ui().Find("Cloud0")->GetTransform()->Position().x, cloud);
    RunFor(0.15);
    EXPECT_EQ(ObstaclesInPlay(), 1);
}

TEST_F(ZuvuzAvivarPlayTest, TheFlapAlternatesItsFramesEveryStepAndEveryTapSendsTheFlyerUp) {
    Hover();
    EXPECT_EQ(Shown(), Game().SpritePlayer2.get());
    RunFor(0.85);
    EXPECT_EQ(Shown(), Game().SpritePlayer1.get());
    RunFor(0.8);
    EXPECT_EQ(Shown(), Game().SpritePlayer2.get());

    // Taps are not filtered: one on the pause button also flaps.
    Body().SetVelocity({0.0f, -3.0f});
    const size_t flaps = Heard("flap");
    Rt().GetInput().InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Began,
                                Ui().ScreenCenterOf("UICanvas/GamePanel/BtnPause"));
    Step();
    EXPECT_GT(Body().Velocity().y, 6.0f);
    EXPECT_EQ(Heard("flap"), flaps + 1);
}

TEST_F(ZuvuzAvivarTest, ASplitScreenSceneSharesItsBestAndReloadsItselfAfterTheRun) {
    // The run scores a single star, so the shared best of 3 has to stay, and no key of the mode's
    // own may appear.
    Engine::Prefs::SetInt("RorozaRarudBestScoreVR", 3);
    Enter("ZuvuzAvivarGameVR");
    Hover();
    PutOnFlyer("Star");
    RunFor(0.05);
    PutOnFlyer("Pipe", "Finish");
    RunFor(0.05);
    EXPECT_EQ(Ui().TextOf("UICanvas/GameOver/Box/BestScore"), "历史最佳：3");
    EXPECT_FALSE(Engine::Prefs::HasKey("ZuvuzAvivarBestScore"));
    // The reload leads to a scene of the same name, so the name cannot show it. The end of the old
    // manager does.
    const Engine::Handle<RorozaRarudGameManager> first(&Game());
    RunFor(1.1);
    EXPECT_TRUE(Shows("UICanvas/GameOver"));
    // The clock stands at about 4.95 s after the crash here and at 5.25 s after the next run. The
    // reload is due at about 5 s, 1 s for the panel plus 4 s.
    RunFor(3.8);
    EXPECT_TRUE(first.Alive()) << "4 s after the panel, not before";
    RunFor(0.3);
    RunFrames(2);
    EXPECT_FALSE(first.Alive());
    EXPECT_EQ(Active(), "ZuvuzAvivarGameVR");
    EXPECT_FALSE(Game::isOver);
    EXPECT_FALSE(Shows("UICanvas/GameOver"));
}

}  // namespace
}  // namespace Lumora::Testing
