/*
 * Plays the fruit cutting scenes through their real UI and manager, then checks the manager's
 * state, the texts on screen, the sounds heard and the stored preferences. A test enters a scene,
 * starts play by a click or by StartGame, and lets time pass with RunFor or RunFrames. Cuts are
 * set up by spawning a fruit and moving it to the knife's x, then tapping an empty part of the
 * field. Preferences, the course difficulty and sound counts are shared state, so tests that loop
 * over cases set them anew or compare against counts taken beforehand.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/CircleCollider2D.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFFruitItem.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFKnife.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFManager.h"
#include "HotUpdate/Disinhibition/FruitCutting/FruitCuttingScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

constexpr const char* kPlay = "UICanvas/PanelMain/Box/BtnStart";
constexpr const char* kPause = "UICanvas/GamePanel/TopBar/BtnSetting";
constexpr const char* kResume = "UICanvas/PanelSet/Box/BtnResume";
constexpr const char* kOver = "UICanvas/PanelOver";
constexpr const char* kScore = "UICanvas/GamePanel/TopBar/Score";
constexpr const char* kTime = "UICanvas/GamePanel/TopBar/Time";
// Somewhere on the field with no button: a tap there only swings the knife.
constexpr Engine::Vector2 kField{540.0f, 700.0f};

class FruitCuttingTest : public SceneTest {
protected:
    // 2D physics is switched on because the fruits carry colliders; without it the cut and miss
    // tests would have no contacts to work with.
    FruitCuttingTest() : SceneTest({.Physics2D = true, .Register = RegisterFruitCuttingScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        // Seeding after the base set-up means that draws made there cannot shift the sequence a
        // test sees, so each run spawns alike.
        Engine::Random::Seed(9);
    }

    // Looks the manager up again on each call, so after LoadScene it yields the new scene's
    // manager. It dereferences without a check, so a scene must have been entered first.
    static CFFManager& Game() { return *CFFManager::Instance.Get(); }
    // Collects the fruits that are active in the hierarchy; inactive ones would otherwise spoil
    // the counts that tests compare.
    static std::vector<CFFFruitItem*> Fruits() {
        std::vector<CFFFruitItem*> out;
        for (CFFFruitItem* f : Engine::FindObjectsOfType<CFFFruitItem>())
            if (f->GetGameObject()->ActiveInHierarchy()) out.push_back(f);
        return out;
    }
    static Engine::Transform* KnifeAt() { return Game().Knife.Get()->GetTransform(); }
    // Adds up booleans over the icons Hp0 to Hp2, so the result runs from 0 to 3.
    static int LivesShown() {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += UiDriver::Shown("UICanvas/GamePanel/TopBar/HpTran/Hp" + std::to_string(i));
        return n;
    }

    // The ASSERT lines return from this helper alone, not from the test that called it, so after a
    // failed start the test body still runs on.
    void EnterAndPlay(const char* scene = FruitCuttingScenes::kPlain) {
        Enter(scene);
        ASSERT_TRUE(Ui().Click(kPlay));
        ASSERT_TRUE(Game()._isRunning);
    }
    // The next fruit, made now and set under the knife.
    CFFFruitItem* FruitUnderKnife() {
        // Spawning by hand avoids waiting out the interval, and leaves the fruits from the timer
        // as they are.
        Game().Spawn();
        // Takes the last fruit in the list as the one just made, so this relies on newer objects
        // being listed last when several are on the field.
        CFFFruitItem* fruit = Fruits().back();
        // Only x is moved to the knife; y stays as spawned, so the fruit keeps its own lane and
        // the knife has to swing to reach it.
        fruit->GetTransform()->SetPosition({KnifeAt()->Position().x, fruit->GetTransform()->Position().y, 0.0f});
        return fruit;
    }
};

TEST_F(FruitCuttingTest, FromACoursePlayStartsAtOnceAtItsDifficultyAndFruitsComeEveryRandomTime) {
    Enter(FruitCuttingScenes::kPlain);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/LeftTopLevelGroup/Level0"));
    EXPECT_FALSE(Ui().Shown("UICanvas/LeftTopLevelGroup/Level1"));
    // The skin is chosen before the click, so the run must start with set 1. The stored
    // preference, the active config and the first fruit's sprite are each checked against it.
    Game().DropdownSkin.Get()->SetValue(1);
    ASSERT_TRUE(Ui().Click(kPlay));
    EXPECT_FALSE(Ui().Shown("UICanvas/PanelDifficulty")) << "the course fixes the difficulty";
    EXPECT_FALSE(Ui().Shown("UICanvas/PanelMain"));
    EXPECT_TRUE(Game()._isRunning);
    EXPECT_EQ(Game()._difficulty, 0);
    EXPECT_EQ(Heard("Countdown"), 1u);
    EXPECT_EQ(Ui().TextOf(kTime), "60");
    // The fallback of -1 differs from the expected values, so a key that was not written fails the
    // check. With a fallback of 0 the difficulty check below would pass unwritten.
    EXPECT_EQ(Engine::Prefs::GetInt("FruitCuttingSkin", -1), 1);
    EXPECT_EQ(Engine::Prefs::GetInt("FruitCuttingDifficulty", -1), 0);
    EXPECT_EQ(Game()._skinConfig.Name, Game().Skins[1].Name);

    // Difficulty 0: a fruit every 2 s, of the chosen set, moving in from beyond the right edge.
    RunFor(1.9);
    EXPECT_TRUE(Fruits().empty());
    // 1.9 s and then 0.2 s put the two checks on either side of the 2 s mark, with slack for whole
    // frames.
    RunFor(0.2);
    ASSERT_EQ(Fruits().size(), 1u);
    CFFFruitItem* fruit = Fruits()[0];
    EXPECT_TRUE(fruit->IsMoving());
    const auto& sprites = Game().Skins[1].ZhengSprites;
    EXPECT_NE(std::find(sprites.begin(), sprites.end(), fruit->SpriteM.Get()->Sprite()), sprites.end());
    EXPECT_FLOAT_EQ(fruit->GetTransform()->LocalScale().x, Game().Difficultys[0].Size);
    // 2.1 s have been played, so 57.9 s remain and the text reads 58.
    EXPECT_EQ(Ui().TextOf(kTime), "58") << "shown rounded up";
    // This brings play to 4.1 s, just past the second spawn at 4 s, while the first fruit is still
    // on the field.
    RunFor(2.0);
    EXPECT_EQ(Fruits().size(), 2u);
}

TEST_F(FruitCuttingTest, AtDifficultyThreeOrMorePlayOpensTheChooserAndTheChosenRowPlays) {
    // Set before Enter, because the level badges are expected to be hidden as soon as the scene is
    // up, ahead of a click.
    GameStatic::GameTrainDifficulty = 3;
    Enter(FruitCuttingScenes::kPlain);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Ui().Shown("UICanvas/LeftTopLevelGroup/Level" + std::to_string(i)));
    ASSERT_TRUE(Ui().Click(kPlay));
    EXPECT_TRUE(Ui().IsVisible("UICanvas/PanelDifficulty"));
    // Opening the chooser must not start play; the run begins with the click on a row.
    EXPECT_FALSE(Game()._isRunning);
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDifficulty/Box/BtnHard"));
    EXPECT_TRUE(Game()._isRunning);
    EXPECT_FALSE(Ui().Shown("UICanvas/PanelDifficulty"));
    EXPECT_EQ(Game()._difficulty, 2);
    EXPECT_FLOAT_EQ(Game()._diffConfig.RandomTime, Game().Difficultys[2].RandomTime);
    EXPECT_EQ(Engine::Prefs::GetInt("FruitCuttingDifficulty", -1), 2);
}

// Below 3 the course value wins over the stored one: course 0 with 2 stored plays 0. From 3 up the
// stored one is used: course 3 plays 2, course 5 plays 1.
TEST_F(FruitCuttingTest, ReplayingStartsAtOnceAtTheCourseOrTheStoredDifficultyOfThatScene) {
    struct Case {
        int Course;
        int Stored;
        int Plays;
    };
    for (const Case c : {Case{0, 2, 0}, Case{3, 2, 2}, Case{5, 1, 1}}) {
        SCOPED_TRACE(c.Course);
        GameStatic::GameTrainDifficulty = c.Course;
        Engine::Prefs::SetInt("FruitCuttingAllDifficulty", c.Stored);
        // The other key is set to 0 as a decoy. The red and blue scene keeps its difficulty under
        // its own key, and reading this one would give 0 where 2 or 1 is expected.
        Engine::Prefs::SetInt("FruitCuttingDifficulty", 0);
        Enter(FruitCuttingScenes::kRedBlue);
        // Passing false clears IsGameMain, which makes the reloaded scene skip its main panel and
        // start by itself. The frames after it give the reload time to finish.
        Game().LoadScene(false);
        RunFrames(3);
        EXPECT_FALSE(GameStatic::IsGameMain);
        EXPECT_FALSE(Ui().Shown("UICanvas/PanelMain"));
        EXPECT_TRUE(Game()._isRunning);
        EXPECT_EQ(Game()._difficulty, c.Plays);
        // Passing true brings the main panel back and also leaves IsGameMain set for the next
        // case.
        Game().LoadScene(true);
        RunFrames(3);
        EXPECT_TRUE(GameStatic::IsGameMain);
        EXPECT_TRUE(Ui().IsVisible("UICanvas/PanelMain"));
        EXPECT_FALSE(Game()._isRunning);
    }
}

TEST_F(FruitCuttingTest, ATapSwingsTheKnifeAndACutScoresTheDifficultyPlusOne) {
    for (const int difficulty : {0, 2}) {
        SCOPED_TRACE(difficulty);
        Enter(FruitCuttingScenes::kPlain);
        // Starting directly skips the panels, so difficulty 2 can be played without changing the
        // course value.
        Game().StartGame(difficulty);
        // The resting height is read before the tap, as the knife must come back to it once the
        // chop is over.
        const float rest = KnifeAt()->Position().y;
        CFFFruitItem* fruit = FruitUnderKnife();
        // Sounds add up over both passes of the loop, so the tap is counted from this baseline.
        const size_t taps = Heard("Dian");
        Ui().Tap(kField);
        RunFrames(10);
        EXPECT_EQ(Heard("Dian"), taps + 1);
        EXPECT_TRUE(fruit->IsCut());
        EXPECT_EQ(Game()._score, difficulty + 1);
        EXPECT_EQ(Ui().TextOf(kScore), std::to_string(difficulty + 1));
        EXPECT_FALSE(fruit->SpriteM.Get()->GetGameObject()->ActiveSelf()) << "the whole picture goes, the halves stay";
        EXPECT_TRUE(fruit->SpriteR.Get()->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(fruit->Fruit.Get()->Enabled()) << "the halves fly apart";
        EXPECT_FALSE(fruit->SphereCollider.Get()->Enabled());
        // Either cut sound may be picked, so their sum is checked. It runs on over the loop: 1
        // after the first pass, 2 after the second.
        EXPECT_EQ(Heard("Cut0") + Heard("Cut1"), size_t(difficulty == 0 ? 1 : 2));

        // The fruit is destroyed during the next wait, so its end is checked through a handle; the
        // plain pointer must not be used after that.
        Engine::Handle<Engine::GameObject> cut(fruit->GetGameObject());
        RunFor(1.1);
        EXPECT_FALSE(cut.Alive()) << "a cut fruit goes 1 s later";
        EXPECT_FALSE(Game().Knife.Get()->Knife.Get()->Enabled()) << "the chop's end turns its animator off";
        EXPECT_NEAR(KnifeAt()->Position().y, rest, 1e-3f);
        EXPECT_EQ(Game()._score, difficulty + 1) << "one cut, one score";
    }
}

TEST_F(FruitCuttingTest, AKnifeAtRestCutsNothingAndAMissedFruitCostsALifeAndThenGoes) {
    EnterAndPlay();
    RunFor(2.1);
    ASSERT_EQ(Fruits().size(), 1u);
    Engine::Handle<Engine::GameObject> first(Fruits()[0]->GetGameObject());
    // 10 x 0.004 a frame from beyond the right edge past the knife to the miss line.
    RunFor(2.8);
    // _hp counts lives lost, not lives left: 1 here goes with two icons still shown.
    EXPECT_EQ(Game()._hp, 1);
    EXPECT_EQ(LivesShown(), 2);
    EXPECT_EQ(Heard("LifeLost"), 1u);
    EXPECT_EQ(Game()._score, 0);
    EXPECT_TRUE(first.Alive()) << "a missed fruit slides on to the edge";
    RunFor(1.5);
    EXPECT_FALSE(first.Alive());
}

TEST_F(FruitCuttingTest, TheThirdMissLosesAndTheCountdownWinsAndBothKeepTheBest) {
    struct Case {
        bool Lose;
        double Seconds;
    };
    // 10 s is long enough for three fruits to pass at one every 2 s; 61 s runs just past the 60 s
    // countdown.
    for (const Case c : {Case{true, 10.0}, Case{false, 61.0}}) {
        SCOPED_TRACE(c.Lose);
        // Cleared for each case, so the second cannot pass on the best score stored by the first.
        Engine::Prefs::SetInt("FruitCuttingHistory", 0);
        EnterAndPlay();
        // With this object off, passing fruits cost no life, so the run can last until the
        // countdown ends with three icons left.
        if (!c.Lose) UiDriver::Find("Finish")->SetActive(false);
        const size_t lost = Heard("LifeLost"), won = Heard("Win"), lose = Heard("Lose");
        // One cut gives a score of 1, so that both endings have a result above the cleared best to
        // store.
        FruitUnderKnife();
        Ui().Tap(kField);
        RunFrames(10);
        ASSERT_EQ(Game()._score, 1);
        RunFor(c.Seconds);
        EXPECT_FALSE(Game()._isRunning);
        EXPECT_EQ(Heard("Lose") - lose, c.Lose ? 1u : 0u);
        EXPECT_EQ(Heard("Win") - won, c.Lose ? 0u : 1u);
        // Three misses sound LifeLost just twice, because the third sounds Lose in its place.
        EXPECT_EQ(Heard("LifeLost") - lost, c.Lose ? 2u : 0u);
        EXPECT_EQ(LivesShown(), c.Lose ? 0 : 3);
        EXPECT_TRUE(Ui().IsVisible(kOver));
        EXPECT_EQ(Ui().TextOf("UICanvas/PanelOver/Box/OverScore"), "1");
        EXPECT_EQ(Ui().TextOf("UICanvas/PanelOver/Box/HighScore"), "历史最佳：1");
        EXPECT_EQ(Engine::Prefs::GetInt("FruitCuttingHistory", 0), 1);
        if (!c.Lose) {
            EXPECT_EQ(Ui().TextOf(kTime), "0");
        }

        const size_t fruits = Fruits().size();
        // The field may be empty at the end, so the first fruit's position is read only if there
        // is one.
        const float x = fruits ? Fruits()[0]->GetTransform()->Position().x : 0.0f;
        RunFor(5.0);
        EXPECT_EQ(Fruits().size(), fruits) << "the end stops spawning";
        if (fruits) {
            EXPECT_EQ(Fruits()[0]->GetTransform()->Position().x, x) << "and holds the fruits";
        }
    }
}

// Movement goes by frames, not seconds. With a speed of 0.004, 20 frames move a fruit 20 x 10 x
// 0.004 = 0.8 units, whether they last 0.67 s or 0.17 s. Scaling the step by frame time would
// break this.
TEST_F(FruitCuttingTest, AFruitStepsTenTimesItsSpeedEachFrameWhateverTheFrameTime) {
    for (const double dt : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 120.0}) {
        SCOPED_TRACE(dt);
        EnterAndPlay();
        Game().Spawn();
        Engine::Transform* fruit = Fruits().back()->GetTransform();
        const float x = fruit->Position().x;
        RunFrames(20, dt);
        EXPECT_NEAR(fruit->Position().x, x - 20.0f * 10.0f * Game().Difficultys[0].Speed, 1e-4f);
    }
}

TEST_F(FruitCuttingTest, PauseHoldsFruitsSpawningAndCountdownUntilTheSettingsClose) {
    EnterAndPlay();
    RunFor(2.1);
    ASSERT_EQ(Fruits().size(), 1u);
    Engine::Transform* fruit = Fruits()[0]->GetTransform();
    ASSERT_TRUE(Ui().Click(kPause));
    const float x = fruit->Position().x;
    const float left = Game()._countdown;
    // Ten seconds would bring five more fruits at one every 2 s, so a spawn timer that kept
    // running would show in the count.
    RunFor(10.0);
    EXPECT_EQ(fruit->Position().x, x);
    EXPECT_EQ(Game()._countdown, left);
    EXPECT_EQ(Fruits().size(), 1u);
    ASSERT_TRUE(Ui().Click(kResume));
    RunFor(0.5);
    EXPECT_LT(fruit->Position().x, x);
    // The countdown falls by whole frames, hence the tolerance.
    EXPECT_NEAR(Game()._countdown, left - 0.5f, 0.1f);
}

TEST_F(FruitCuttingTest, OnlyTheScenesNamedWithAllPaintEachFruitRedOrBlue) {
    struct Case {
        const char* Scene;
        int Coin;
        Engine::Color Expected;
    };
    const Case cases[] = {{FruitCuttingScenes::kRedBlue, 0, CourseGame::kRed},
                          {FruitCuttingScenes::kRedBlue, 1, CourseGame::kBlue},
                          {FruitCuttingScenes::kPlain, 1, Engine::Color::white}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Scene) + " " + std::to_string(c.Coin));
        EnterAndPlay(c.Scene);
        // The coin is the second value Spawn draws, so a 0 goes in front of it. A coin of 0 gives
        // red and 1 gives blue, while the plain scene stays white even with a 1.
        Engine::Random::PushScripted({0, double(c.Coin)});
        Game().Spawn();
        // Clearing drops a scripted value that Spawn did not use, so it cannot feed a later draw.
        Engine::Random::ClearScripted();
        CFFFruitItem* fruit = Fruits().back();
        // The whole picture and both halves must match, or a fruit would change colour when cut.
        for (const auto& r : {fruit->SpriteM, fruit->SpriteR, fruit->SpriteL}) EXPECT_EQ(r.Get()->Color(), c.Expected);
    }
}

}  // namespace
}  // namespace Lumora::Testing
