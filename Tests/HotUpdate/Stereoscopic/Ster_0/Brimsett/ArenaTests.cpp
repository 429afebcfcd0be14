/*
 * Plays the arena game on a simulated clock and checks its rules for items, enemies, levels,
 * score, power-ups, pausing and steering. Each test starts with EnterAndStart, then takes the
 * controller and often the player, and either lets time run or causes an event directly by a call,
 * a click or injected input. Effects are read back from the controller's fields, the UI texts, the
 * sounds heard and the number of objects in the scene. Buttons that reload the scene make earlier
 * references stale, so Game() and Player() are called again after them.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZEnemy.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZItem.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZOperations.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BrimsettScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/Brimsett/BrimsettTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace Lumora::Testing {
namespace {

using BrimsettGame::BQZArgument;
using BrimsettGame::BQZOperations;
using BrimsettGame::BQZPlayer;
using ArenaTest = BrimsettTest;

// The path to the game over box; a child's name is added straight after the slash.
constexpr const char* kOver = "MainCanvas/PanelOver/Box/";

TEST_F(ArenaTest, ItemsComeByTheirWeightsAtRandomPlacesInsideTheArena) {
    EnterAndStart();
    auto& game = Game();
    // Coin 3, gem, boots and star 1 each: the weighted list holds the coin three times.
    ASSERT_EQ(game.itemsList.size(), 6u);
    std::map<std::string, int> drawn;
    // Three of the six entries are coins and one is a gem, so 600 draws should give about 300
    // coins and 100 gems.
    for (int i = 0; i < 600; ++i) {
        Engine::GameObject* item = game.Spawn(game.itemsList);
        ASSERT_NE(item, nullptr);
        ++drawn[item->Name()];
        const Engine::Vector3 at = item->GetTransform()->Position();
        // The arena spans -6 to 6 in x and -2 to 6 in z, and items lie on the ground at y 0.
        EXPECT_GE(at.x, -6.0f);
        EXPECT_LE(at.x, 6.0f);
        EXPECT_GE(at.z, -2.0f);
        EXPECT_LE(at.z, 6.0f);
        EXPECT_EQ(at.y, 0.0f);
        // Removed at once, so that 600 items do not pile up in the scene.
        Engine::DestroyImmediate(item);
    }
    const double ratio = static_cast<double>(drawn["Coin(Clone)"]) / drawn["Gem(Clone)"];
    EXPECT_NEAR(ratio, 3.0, 0.6) << drawn["Coin(Clone)"] << " to " << drawn["Gem(Clone)"];
    // A weight of 0 leaves its template out.
    game.items[0].spawnChance = 0;
    game.GameInit();
    // Gem, boots and star remain. The count also shows that GameInit builds the list afresh;
    // adding to the old one would give 9.
    EXPECT_EQ(game.itemsList.size(), 3u);
}

TEST_F(ArenaTest, TheFirstItemComesOnceTheStartDelayIsOverAndOneMoreEverySecond) {
    EnterAndStart();
    const auto items = [] { return Count("Coin") + Count("Gem") + Count("Boots") + Count("Star"); };
    RunFor(0.9, 0.02);
    EXPECT_EQ(items(), 0) << "the start delay counts from the scene's start";
    // 1.1 s in all, just past the first item at 1 s. Two more seconds reach 3.1 s, and so three
    // items.
    RunFor(0.2, 0.02);
    EXPECT_EQ(items(), 1);
    RunFor(2.0, 0.02);
    EXPECT_EQ(items(), 3);
}

TEST_F(ArenaTest, TheScoreRaisesTheLevelWhichLetsMoreEnemiesIn) {
    EnterAndStart();
    auto& game = Game();
    // Each level holds the score that completes it and the number of enemies it lets in.
    // UpdateLevel then applies the new table to the running game.
    game.levels = {{200, 1}, {500, 3}};
    game.UpdateLevel();
    // Long enough for several enemies, as the same 5 s bring two more below, so it is the limit
    // that holds the count at one.
    RunFor(5.0, 0.02);
    EXPECT_EQ(game.enemyCount, 1) << "level 1 lets one in";
    EXPECT_EQ(Count("Blob") + Count("Spiky"), 1);
    // Taken as a baseline, so only level-ups caused from here on are counted.
    const size_t levelUps = Heard("levelUp");
    BQZOperations::Send(game.GetGameObject(), "ChangeScore", BQZArgument::Number(200));
    EXPECT_EQ(game.currentLevel, 1);
    EXPECT_EQ(game.enemyLimit, 3);
    // currentLevel counts from 0 while the texts count from 1, so level 1 is shown as 2.
    EXPECT_EQ(Ui().TextOf("MainCanvas/PanelGame/TopBar/Progress/Text"), "2");
    EXPECT_EQ(Ui().TextOf("MainCanvas/PanelGame/TextGameLevl"), "第2关");
    EXPECT_EQ(Heard("levelUp"), levelUps + 1);
    RunFor(5.0, 0.02);
    EXPECT_EQ(game.enemyCount, 3) << "two more came";
    EXPECT_EQ(Count("Blob") + Count("Spiky"), 3);
    // After the last level the score rises without level-ups.
    BQZOperations::Send(game.GetGameObject(), "ChangeScore", BQZArgument::Number(5000));
    // The score is now far above the last level's 500, yet the index stays on the last entry of
    // the table and no sound is played.
    EXPECT_EQ(game.currentLevel, 1);
    EXPECT_EQ(Heard("levelUp"), levelUps + 1);
}

TEST_F(ArenaTest, TheShownScoreCountsUpAtTenTimesTheGapASecondRoundedUp) {
    EnterAndStart();
    auto& game = Game();
    game.ChangeScore(100);
    Step(0.02);
    // The gap is 100, and 100 x 10 x 0.02 s gives 20. The next step closes 80 x 10 x 0.01 s = 8
    // more, which makes 28.
    EXPECT_NEAR(game.scoreCount, 20.0f, 1e-3f) << "a fifth of the gap in 0.02 s";
    EXPECT_EQ(Ui().TextOf("MainCanvas/PanelGame/TopBar/ScoreText"), "20");
    Step(0.01);
    EXPECT_NEAR(game.scoreCount, 28.0f, 1e-3f);
    // A fraction is set by hand, and a change of 0 refreshes the display without adding to the
    // score. The text rounds 27.2 up to 28, while the bar uses the unrounded value over the first
    // level's 200.
    game.scoreCount = 27.2f;
    game.ChangeScore(0);
    EXPECT_EQ(Ui().TextOf("MainCanvas/PanelGame/TopBar/ScoreText"), "28");
    EXPECT_NEAR(Game().progressCanvas.Get()->FillAmount(), 27.2f / 200.0f, 1e-4f);
}

TEST_F(ArenaTest, OperationsByNameReachTheComponentsOfTheTargetThatHaveThem) {
    EnterAndStart();
    auto& game = Game();
    BQZPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    // The controller's SetSpeedMultiplier passes the value on; the player's takes it.
    EXPECT_EQ(BQZOperations::Send(game.GetGameObject(), "SetSpeedMultiplier", BQZArgument::Number(2.0f)), 1);
    // Send returns how many components took the call. The 1 above is the controller alone; the
    // player is reached because the controller passes the value on.
    EXPECT_FLOAT_EQ(player->speedMultiplier, 2.0f);
    EXPECT_TRUE(player->animatorObject.Get()->GetBool("IsFlying"));
    EXPECT_EQ(BQZOperations::Send(player->GetGameObject(), "ToggleImmortal"), 1);
    EXPECT_TRUE(player->isImmortal);
    // Sent to the controller this time, and it switches the same player flag back off.
    EXPECT_EQ(BQZOperations::Send(game.GetGameObject(), "ToggleImmortal"), 1);
    EXPECT_FALSE(player->isImmortal);
    // Integer operations drop the fraction.
    BQZOperations::Send(game.GetGameObject(), "SetScoreMultiplier", BQZArgument::Number(3.7f));
    EXPECT_FLOAT_EQ(game.scoreMultiplier, 3.0f);
    // The multiplier of 3 applies to what is added: 10 becomes 30.
    game.ChangeScore(10);
    EXPECT_FLOAT_EQ(game.score, 30.0f);
    // What the target lacks, an unknown name and an argument of the wrong kind do nothing.
    EXPECT_EQ(BQZOperations::Send(player->GetGameObject(), "ChangeScore", BQZArgument::Number(5)), 0);
    EXPECT_EQ(BQZOperations::Send(game.GetGameObject(), "Destroy"), 0);
    EXPECT_FALSE(BQZOperations::Known("Destroy"));
    // The name is known here and the controller has it, but a transform is not a number, so
    // nothing is called.
    EXPECT_EQ(BQZOperations::Send(game.GetGameObject(), "ChangeScore", BQZArgument::Of(player->GetTransform())), 0);
    EXPECT_EQ(BQZOperations::Send(nullptr, "ChangeScore", BQZArgument::Number(5)), 0);
    // Still the 30 from before, so none of the refused calls changed the score.
    EXPECT_FLOAT_EQ(game.score, 30.0f);
    BQZOperations::Send(player->GetGameObject(), "SetTargetPosition", BQZArgument::Point({1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(player->targetPosition, (Engine::Vector3{1.0f, 0.0f, 1.0f}));
}

TEST_F(ArenaTest, APowerUpRunsForItsDurationAndASecondPickUpOnlyRestartsIt) {
    EnterAndStart();
    auto& game = Game();
    auto& powerup = game.powerups[1];
    // The checks below depend on entry 1 being the score multiplier, so a reordered table stops
    // the test here.
    ASSERT_EQ(powerup.startFunction, "SetScoreMultiplier");
    game.ActivatePowerup(1);
    EXPECT_FLOAT_EQ(game.scoreMultiplier, 2.0f);
    EXPECT_TRUE(powerup.icon.Get()->GetGameObject()->ActiveSelf());
    RunFor(6.0, 0.02);
    // After 6 of its 10 s the icon shows the share that is left, 4/10.
    EXPECT_NEAR(powerup.icon.Get()->FillAmount(), 0.4f, 0.01f);
    // Started again mid-way: the start function is not called (a multiplier set meanwhile stays), the time is full.
    game.scoreMultiplier = 5.0f;
    game.ActivatePowerup(1);
    // If the start function had run again, the multiplier would be back at 2.
    EXPECT_FLOAT_EQ(game.scoreMultiplier, 5.0f);
    EXPECT_FLOAT_EQ(powerup.duration, 10.0f);
    // Just short of the full 10 s counted from the restart; the next 0.2 s go past it, and the end
    // function turns the 5 into 1.
    RunFor(9.9, 0.02);
    EXPECT_FLOAT_EQ(game.scoreMultiplier, 5.0f);
    RunFor(0.2, 0.02);
    EXPECT_FLOAT_EQ(game.scoreMultiplier, 1.0f) << "the end function";
    EXPECT_FALSE(powerup.icon.Get()->GetGameObject()->ActiveSelf());
}

TEST_F(ArenaTest, AnItemTouchedByThePlayerRunsItsFunctionsOnceAndGoes) {
    EnterAndStart();
    auto& game = Game();
    // A list with a single template makes the random draw certain to give a coin.
    Engine::GameObject* coin = game.Spawn({game.items[0].spawnObject});
    Step(0.02);
    auto* item = coin->GetComponent<BrimsettGame::BQZItem>();
    Engine::Collider& player = *Player()->GetGameObject()->GetComponent<Engine::Collider>();
    item->OnTriggerEnter(player);
    // The coin is still there within the same frame, so a second touch can reach it. The score of
    // 10 instead of 20 shows that it is ignored.
    item->OnTriggerEnter(player);
    EXPECT_FLOAT_EQ(game.score, 10.0f);
    EXPECT_EQ(Heard("pickup"), 1u);
    Step(0.02);
    EXPECT_EQ(Count("Coin"), 0);
    EXPECT_EQ(Count("PickupEffect"), 1);
}

TEST_F(ArenaTest, AnEnemyTouchKillsThePlayerOnceAndTheBestIsKeptUnderItsKey) {
    struct Case {
        int stored;
        float score;
        int best;
    };
    // Stored best, score and expected best: 120 beats 50 and replaces it, 120 does not beat 300,
    // and a score of 0 leaves 7 alone.
    for (const Case c : {Case{50, 120.0f, 120}, {300, 120.0f, 300}, {7, 0.0f, 7}}) {
        SCOPED_TRACE(c.stored);
        // Stored before the scene is entered, so the game finds it as an earlier result.
        Engine::Prefs::SetInt(BrimsettGame::BQZGameController::kHistoryKey, c.stored);
        EnterAndStart();
        auto& game = Game();
        game.score = c.score;
        // Gives an enemy time to arrive and finish spawning, which the two assertions below
        // confirm before it is used.
        RunFor(3.0, 0.02);
        auto* enemy = Engine::FindObjectOfType<BrimsettGame::BQZEnemy>();
        ASSERT_NE(enemy, nullptr);
        ASSERT_FALSE(enemy->isSpawning);
        // Kept in a variable because the second touch uses the same object after the player has
        // died but before the next step removes it.
        Engine::GameObject* player = Player()->GetGameObject();
        enemy->OnTriggerEnter(*player->GetComponent<Engine::Collider>());
        EXPECT_TRUE(game.isGameOver);
        EXPECT_TRUE(Shows("MainCanvas/PanelOver"));
        EXPECT_EQ(Ui().TextOf(std::string(kOver) + "TextOverHistory"), "历史最佳：" + std::to_string(c.best));
        EXPECT_EQ(Engine::Prefs::GetInt(BrimsettGame::BQZGameController::kHistoryKey, 0), c.best);
        // Cleared so that the message checked below can only come from the second touch.
        ClearLogs();
        // The same touch again, before the player is gone: it is dead already, which is only logged.
        enemy->OnTriggerEnter(*player->GetComponent<Engine::Collider>());
        EXPECT_TRUE(LogContains("BQZPlayer.Die:isImmortal: False, isDead: True"));
        Step(0.02);
        EXPECT_EQ(Player(), nullptr);
        // One effect for two touches, so the second did not run the death again.
        EXPECT_EQ(Count("DeathEffect"), 1);
    }
}

TEST_F(ArenaTest, AnImmortalPlayerSurvivesTheTouchAndTheCallIsLogged) {
    EnterAndStart();
    RunFor(3.0, 0.02);
    BQZPlayer* player = Player();
    player->ToggleImmortal();
    auto* enemy = Engine::FindObjectOfType<BrimsettGame::BQZEnemy>();
    enemy->OnTriggerEnter(*player->GetGameObject()->GetComponent<Engine::Collider>());
    EXPECT_FALSE(Game().isGameOver);
    EXPECT_FALSE(player->isDead);
    // The touch still calls Die, which logs the two flags and then leaves the player alive.
    EXPECT_TRUE(LogContains("BQZPlayer.Die:isImmortal: True, isDead: False"));
}

TEST_F(ArenaTest, PauseStopsTimeAndEveryWayOutRunsAtFullSpeedAgain) {
    EnterAndStart();
    ASSERT_TRUE(Ui().Click("MainCanvas/PanelGame/TopBar/BtnPause"));
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shows("MainCanvas/PanelSet"));
    EXPECT_FALSE(Shows("MainCanvas/PanelGame"));
    // The frames of the next 3 s still run, but at a time scale of 0 this countdown must not move
    // at all.
    const float delay = Game().itemDelayCount;
    RunFor(3.0, 0.02);
    EXPECT_EQ(Game().itemDelayCount, delay) << "nothing counts while paused";
    ASSERT_TRUE(Ui().Click("MainCanvas/PanelSet/Box/BtnResume"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shows("MainCanvas/PanelGame"));
    // Restart from the pause panel: the reloaded arena runs.
    ASSERT_TRUE(Ui().Click("MainCanvas/PanelGame/TopBar/BtnPause"));
    ASSERT_TRUE(Ui().Click("MainCanvas/PanelSet/Box/BtnRestart"));
    Step(0.02);
    // The time scale is global and outlives a scene, so a restart that left it at 0 would open a
    // frozen arena.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shows("MainCanvas/PanelMain")) << "the start panel, as the scene was entered";
}

TEST_F(ArenaTest, TheGameOverButtonsStartStraightIntoPlayOrOnTheStartPanel) {
    EnterAndStart();
    // Called directly, as only the panel's buttons matter here and no enemy is needed.
    Game().GameOver();
    ASSERT_TRUE(Ui().Click(std::string(kOver) + "BtnRestart"));
    Step(0.02);
    // Unlike a restart from the pause panel, this one skips the start panel.
    EXPECT_FALSE(Game().isGameOver) << "straight into play";
    EXPECT_NE(Player(), nullptr);
    Game().GameOver();
    ASSERT_TRUE(Ui().Click(std::string(kOver) + "BtnHome"));
    Step(0.02);
    // On the start panel the game counts as over until play begins, so this flag does not mean a
    // lost round there.
    EXPECT_TRUE(Game().isGameOver);
    EXPECT_TRUE(Shows("MainCanvas/PanelMain"));
    // The flag is static and would carry over into the next test, so it is put back to true.
    GameStatic::IsGameMain = true;
}

TEST_F(ArenaTest, ATouchOnTheGroundWalksThePlayerThereAndTheTargetStaysInsideTheArena) {
    EnterAndStart();
    RunFor(1.2, 0.02);
    auto& game = Game();
    // Low on the right of the screen: the near right of the arena.
    Rt().GetInput().InjectMouseButton(0, true, {800.0f, 700.0f});
    Step(0.02);
    // A copy, so the later comparison uses the point that was touched even if the controller's
    // target changes.
    const Engine::Vector3 target = game.targetPosition;
    EXPECT_NEAR(target.y, 0.0f, 1e-3f);
    EXPECT_GT(target.x, 0.5f);
    EXPECT_LT(target.z, 2.0f);
    EXPECT_GT(target.z, -2.0f);
    EXPECT_LT(target.z, 6.0f);
    RunFor(3.0, 0.02);
    EXPECT_NEAR(Engine::Vector3::Distance(Player()->GetTransform()->Position(), target), 0.0f, 0.05f);
    // Far off to the side and at the top of the screen: clamped to the arena's edges.
    Rt().GetInput().InjectMouseMove({0.0f, 1900.0f});
    Step(0.02);
    // The button is still held from the first touch, so the moved pointer goes on steering, and
    // the target must stay within the arena.
    EXPECT_GE(game.targetPosition.x, -6.0f);
    EXPECT_LE(game.targetPosition.z, 6.0f);
    // Let go before the arrow key is pressed, so that the key alone steers.
    Rt().GetInput().InjectMouseButton(0, false, {0.0f, 1900.0f});
    // The arrow keys step the target 0.2 from the player.
    Rt().GetInput().InjectKey(Engine::KeyCode::RightArrow, true);
    Step(0.02);
    EXPECT_FALSE(game.usingMouse);
    // The target is set relative to the player, who may move in the same step, hence the small
    // tolerance.
    EXPECT_NEAR(game.targetPosition.x, Player()->GetTransform()->Position().x + 0.2f, 0.01f);
    Rt().GetInput().InjectKey(Engine::KeyCode::RightArrow, false);
}

}  // namespace
}  // namespace Lumora::Testing
