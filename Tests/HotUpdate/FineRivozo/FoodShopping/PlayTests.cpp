/*
 * Plays the FoodShopping scene with scripted random draws, so that scoring, lives, spawn timing,
 * pause, steering and reloads can be checked with exact numbers. Tests drop their own copies onto
 * the catcher or just above the height where objects vanish, let some time run, and read the
 * outcome from the manager, the panels and the preferences. The score and the start flag are
 * static and outlive a scene, while the manager and the catcher belong to it and are looked up
 * again after a restart.
 */
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodObjectMove.h"
#include "Tests/HotUpdate/FineRivozo/FoodShopping/FoodShoppingTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

// The bomb template's place in the scene's list, and a spawn column the catcher never reaches in these tests.
constexpr double kBomb = 5.0;
constexpr double kFarRight = 4.8;

class FoodShoppingPlayTest : public FoodShoppingTest {
protected:
    void SetUp() override {
        FoodShoppingTest::SetUp();
        Enter("FoodShopping");
    }

    // Every spawn of the next minutes is a bomb at the far right: it falls past and costs nothing.
    static void ScriptHarmlessSpawns() {
        // A spawn draws twice, first the template and then the column, so the values go in as
        // pairs. The pairs must outlast the test: the interval test alone makes 40 spawns.
        for (int i = 0; i < 60; ++i) Engine::Random::PushScripted({kBomb, kFarRight});
    }

    void StartPlaying() {
        // Queued before the click, because the button spawns at once and would otherwise draw
        // unscripted values.
        ScriptHarmlessSpawns();
        ASSERT_TRUE(Ui().Click("UICanvas/MainPanel/Box/BtnStart"));
    }

    // Dropped into the catcher: caught in the next physics step.
    void Catch(const std::string& name) {
        Drop(name, CatcherX(), FoodPlayerScript::kY + 0.5f);
        RunFor(0.1);
    }

    static float YOf(const Engine::GameObject* go) { return go->GetTransform()->Position().y; }
};

TEST_F(FoodShoppingPlayTest, ARunScoresFoodEndsOnAForbiddenCatchAndStoresTheBest) {
    StartPlaying();
    EXPECT_EQ(Falling(), 1) << "the start button spawns at once";
    // Sounds are counted from here, so that anything heard earlier does not matter.
    const size_t heard = Heard("catch");

    Catch("Cake5");
    EXPECT_EQ(FoodGameManager::score, 5);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "5");
    EXPECT_EQ(Heard("catch"), heard + 1);
    Catch("Apple");
    Catch("Fish5");
    // 5 for the cake, 1 for the apple and 5 for the fish.
    EXPECT_EQ(FoodGameManager::score, 11);
    EXPECT_EQ(Falling(), 1) << "caught objects are gone";

    Catch("Trash");
    EXPECT_TRUE(Game().IsOver);
    // Four catches but three sounds: the forbidden one adds none.
    EXPECT_EQ(Heard("catch"), heard + 3);
    EXPECT_TRUE(Shows("UICanvas/OverPanel"));
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/OverScore"), "11");
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/HighScore"), "历史最佳：11");
    EXPECT_EQ(Engine::Prefs::GetInt("FoodShoppingHistory", -1), 11);

    // Nothing more spawns or scores; what still falls costs nothing.
    Catch("Cake5");
    EXPECT_EQ(FoodGameManager::score, 11);
    RunFor(6.0);
    EXPECT_EQ(Falling(), 0);
    EXPECT_EQ(Game().LostFood(), 8);

    // A lower run keeps the stored best.
    ASSERT_TRUE(Ui().Click("UICanvas/OverPanel/Box/BtnRestart"));
    // The restart reloads the scene, which needs frames to take effect before anything is dropped
    // into it.
    RunFrames(2);
    Catch("Apple");
    Catch("Bomb");
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/OverScore"), "1");
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/HighScore"), "历史最佳：11");
}

TEST_F(FoodShoppingPlayTest, EachFoodMissedCostsALifeAndTheLastLifeEndsTheGameOnce) {
    StartPlaying();
    // Three units to the right of the catcher, which stands at 0, and 0.04 above the vanishing
    // height, so a copy is gone within the 0.1 s that follow.
    const float missX = 3.0f;
    const float missY = FoodObjectMove::kGoneY + 0.04f;

    // A forbidden object falling past costs nothing.
    Drop("Bomb", missX, missY);
    RunFor(0.1);
    EXPECT_EQ(Game().LostFood(), 8);

    // Seven misses take the 8 lives down to 1. Cake5 and Fish5 score five points when caught but
    // cost one life like the rest.
    const std::vector<const char*> food = {"Apple", "Bread", "Milk", "Cake5", "Fish5", "Apple", "Bread"};
    for (const char* name : food) {
        Drop(name, missX, missY);
        RunFor(0.1);
    }
    EXPECT_EQ(Game().LostFood(), 1);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/LostFood"), "1");
    EXPECT_FALSE(Game().IsOver);
    EXPECT_FALSE(Shows("UICanvas/OverPanel"));

    Drop("Milk", missX, missY);
    RunFor(0.1);
    EXPECT_TRUE(Game().IsOver);
    EXPECT_TRUE(Shows("UICanvas/OverPanel"));
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/OverScore"), "0");
    EXPECT_EQ(Ui().TextOf("UICanvas/OverPanel/Box/HighScore"), "历史最佳：0");

    Drop("Apple", missX, missY);
    RunFor(0.1);
    // It stays at 0 and does not go on to -1.
    EXPECT_EQ(Game().LostFood(), 0) << "no life is lost after the game is over";
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/LostFood"), "0");
}

TEST_F(FoodShoppingPlayTest, TheSpawnIntervalShrinksOnMultiplesOfFiveDownToItsFloor) {
    struct Case {
        int Score;
        float Before;
        float After;
    };
    // Multiples of five, 0 included, take 0.1 off: score 5 turns 2.4 into 2.3, while score 6
    // leaves 1.0 alone. From 0.55 a full step would give 0.45, so the floor holds it at 0.5.
    const std::vector<Case> cases = {
        {0, 2.5f, 2.4f}, {5, 2.4f, 2.3f}, {10, 1.0f, 0.9f}, {1, 2.4f, 2.4f},  {2, 2.4f, 2.4f},
        {3, 2.4f, 2.4f}, {4, 2.4f, 2.4f}, {6, 1.0f, 1.0f},  {0, 0.55f, 0.5f}, {0, 0.5f, 0.5f},
    };
    ScriptHarmlessSpawns();
    for (const Case& c : cases) {
        Game().SetScore(c.Score);
        Game().speed = c.Before;
        Game().CreateObjects();
        EXPECT_NEAR(Game().speed, c.After, 1e-5f) << c.Score << " from " << c.Before;
    }
    // Over a long run at a multiple of 5 the interval stops at the floor.
    Game().SetScore(0);
    // The last case left the interval at 0.5, so without the floor 30 more steps of 0.1 would take
    // it to -2.5.
    for (int i = 0; i < 30; ++i) Game().CreateObjects();
    EXPECT_NEAR(Game().speed, FoodGameManager::kMinSpeed, 1e-5f);
}

TEST_F(FoodShoppingPlayTest, TheNextSpawnComesAfterTheIntervalOfGameTime) {
    StartPlaying();
    EXPECT_EQ(Falling(), 1);
    // The spawn at the start button has already shortened the first interval from 2.5 to 2.4.
    EXPECT_NEAR(Game().speed, 2.4f, 1e-5f);
    RunFor(2.3);
    EXPECT_EQ(Falling(), 1);
    // 2.45 s in all, just past the 2.4 s interval. The first bomb is still in the air and counts
    // too.
    RunFor(0.15);
    EXPECT_EQ(Falling(), 2);
    EXPECT_NEAR(Game().speed, 2.3f, 1e-5f);
}

TEST_F(FoodShoppingPlayTest, PauseStopsFallingAndSpawningAndResumeSpawnsAtOnce) {
    StartPlaying();
    const Engine::GameObject* apple = Drop("Apple", 3.0f, 2.0f);
    RunFor(0.2);
    const float catcherX = CatcherX();
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    EXPECT_TRUE(Game().isPause);
    EXPECT_TRUE(Shows("UICanvas/SettingPanel"));
    EXPECT_FLOAT_EQ(CatcherX(), catcherX) << "a press on the settings button does not move the catcher";

    const float y = YOf(apple);
    const int falling = Falling();
    // More than twice the interval, so a spawn timer that ran on would show up in the count.
    RunFor(5.0);
    EXPECT_FLOAT_EQ(YOf(apple), y);
    EXPECT_EQ(Falling(), falling);

    ASSERT_TRUE(Ui().Click("UICanvas/SettingPanel/Box/BtnResume"));
    EXPECT_FALSE(Game().isPause);
    EXPECT_FALSE(Shows("UICanvas/SettingPanel"));
    // Resuming spawns right away and does not wait out the rest of the interrupted interval.
    EXPECT_EQ(Falling(), falling + 1);
    RunFor(0.2);
    EXPECT_LT(YOf(apple), y);
}

TEST_F(FoodShoppingPlayTest, TheCatcherStepsATenthAFrameTowardsTheHeldPointerButNotFromAnObject) {
    StartPlaying();
    EXPECT_FLOAT_EQ(CatcherX(), 0.0f);
    HoldAt({-3.0f, 0.0f}, 5);
    // Five held frames of 0.1 each. The release frame adds no step, or this would read -0.6.
    EXPECT_NEAR(CatcherX(), -0.5f, 1e-4f);
    HoldAt({3.0f, 0.0f}, 3);
    EXPECT_NEAR(CatcherX(), -0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(Catcher().GetTransform()->Position().y, FoodPlayerScript::kY);
    // Within a tenth of the pointer it stays.
    HoldAt({-0.15f, 0.0f}, 3);
    EXPECT_NEAR(CatcherX(), -0.2f, 1e-4f);

    // A press on a falling object leaves the catcher where it is.
    Engine::GameObject* bomb = Drop("Bomb", -3.0f, 0.0f);
    RunFor(0.05);
    // Read after the run, because the bomb has fallen from where it was dropped and the press must
    // land on it.
    const Engine::Vector3 at = bomb->GetTransform()->Position();
    // One frame is enough: a press beside the bomb would already move the catcher to -0.3.
    HoldAt({at.x, at.y}, 1);
    EXPECT_NEAR(CatcherX(), -0.2f, 1e-4f);
}

TEST_F(FoodShoppingPlayTest, RestartReloadsStraightIntoPlayAndHomeOntoTheStartPanel) {
    StartPlaying();
    Catch("Apple");
    ASSERT_TRUE(Ui().Click("UICanvas/GamePanel/TopBar/BtnSetting"));
    ASSERT_TRUE(Ui().Click("UICanvas/SettingPanel/Box/BtnRestart"));
    RunFrames(2);
    // The static flag carries the choice across the reload: set, the new scene goes straight into
    // play; cleared by the home button, it opens on the start panel.
    EXPECT_TRUE(FoodGameManager::isStart.IsSet());
    EXPECT_FALSE(Shows("UICanvas/MainPanel"));
    EXPECT_TRUE(Shows("UICanvas/GamePanel"));
    EXPECT_FALSE(Game().isPause);
    // The score is static too, so a reload alone would not bring it back to 0.
    EXPECT_EQ(FoodGameManager::score, 0);
    EXPECT_EQ(Ui().TextOf("UICanvas/GamePanel/TopBar/Score"), "0");
    EXPECT_EQ(Game().LostFood(), 8);
    EXPECT_EQ(Falling(), 1) << "the old scene's objects went with it; the new run spawned";

    Catch("Bomb");
    ASSERT_TRUE(Ui().Click("UICanvas/OverPanel/Box/BtnRestart"));
    RunFrames(2);
    EXPECT_FALSE(Game().IsOver);
    EXPECT_TRUE(Shows("UICanvas/GamePanel"));

    Catch("Bomb");
    ASSERT_TRUE(Ui().Click("UICanvas/OverPanel/Box/BtnHome"));
    RunFrames(2);
    EXPECT_FALSE(FoodGameManager::isStart.IsSet());
    EXPECT_TRUE(Shows("UICanvas/MainPanel"));
    EXPECT_FALSE(Shows("UICanvas/GamePanel"));
    EXPECT_EQ(Falling(), 0);
}

}  // namespace
}  // namespace Lumora::Testing
