/*
 * Covers a level from the choice of its table row to the end view: what the road segments carry,
 * where the finish road stands, and what winning, failing and collected coins store and show. Most
 * scene tests save a level or edit the table through `BeforeRun` before they enter the run, since
 * the row is chosen and the road built as it starts. They then call the game manager directly and
 * let time run, so no real crash or ride to the finish is needed. Two tests call static functions
 * without a scene.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EndGameViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_FinishRoadController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ObstacleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_RoadController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_SavedKeys.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_VehicleController.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace Lumora::Testing {
namespace {

using Engine::Vector3;

class DozedizEruvorLevelTest : public DozedizEruvorTest {
protected:
    // What stands on the road segment centred at `z`: the x of each active object of the pool within it.
    static std::vector<float> XsOn(const H_S_PoolManager::Pool& pool, float z, float halfLength) {
        std::vector<float> xs;
        for (const auto& h : pool) {
            const Engine::GameObject* go = h.Get();
            // Pools hold inactive objects for reuse, and those stand on no road.
            if (!go || !go->ActiveInHierarchy()) continue;
            const Vector3 p = go->GetTransform()->Position();
            // Both ends count, so an object exactly on the border of two segments would be found
            // on both.
            if (std::abs(p.z - z) <= halfLength) xs.push_back(p.x);
        }
        return xs;
    }
    // Adds up the five pools, so 0 means that no vehicle, obstacle, coin, magnet or shield stands
    // on the segment centred at `z`.
    static size_t CountOn(float z) {
        const float h = Game().RoadSize.z / 2.0f;
        return XsOn(Pool().listVehicleController, z, h).size() + XsOn(Pool().listObstacleController, z, h).size() +
               XsOn(Pool().listCoinItemController, z, h).size() + XsOn(Pool().listMagnetItemController, z, h).size() +
               XsOn(Pool().listShieldItemController, z, h).size();
    }
    static void EveryChanceOne(int roads, int coins) {
        EveryRow([roads, coins](H_S_LevelConfiguration& row) {
            // A chance of 1 makes each draw succeed, which takes the randomness out of what a
            // segment gets.
            row.vehicleFrequency = row.obstacleFrequency = row.coinItemFrequency = 1.0f;
            row.magnetItemFrequency = row.shieldItemFrequency = 1.0f;
            // The upper bound of a range is not drawn, so a maximum one above the minimum fixes
            // the amount: 20 and 21 give 20 segments.
            row.minRoadAmount = roads, row.maxRoadAmount = roads + 1;
            row.minCoinItemAmount = coins, row.maxCoinItemAmount = coins + 1;
        });
    }
};

TEST(DozedizEruvorLevelRowTest, TheFirstRowHoldingTheLevelElseTheNearestEndOfTheTable) {
    auto rows = [](std::initializer_list<std::pair<int, int>> ranges) {
        std::vector<H_S_LevelConfiguration> list;
        for (const auto& [lo, hi] : ranges) {
            H_S_LevelConfiguration row;
            row.minLevel = lo, row.maxLevel = hi;
            list.push_back(row);
        }
        return list;
    };
    struct Case {
        std::vector<H_S_LevelConfiguration> table;
        int level;
        int expected;  // index of the row, -1 for none
    };
    // A row holds its lower level but not its upper one. Level 5 is therefore outside 1 to 5 and
    // falls to 5 to 10, unless an earlier row such as 1 to 10 holds it too. The row from 1 to 1
    // holds no level at all and is still returned as the nearest.
    const Case cases[] = {
        {rows({{1, 5}, {5, 10}}), 5, 1},
        {rows({{1, 10}, {5, 10}}), 5, 0},
        {rows({{1, 5}, {5, 10}}), 4, 0},
        // Past the table (a replay from the end view goes on raising the level): the row reaching highest.
        {rows({{5, 10}, {1, 5}}), 2000, 0},
        // Before it: the row starting lowest.
        {rows({{5, 10}, {2, 5}}), 1, 1},
        {rows({{1, 1}}), 1, 0},
        {rows({}), 1, -1},
    };
    for (const Case& c : cases) {
        const H_S_LevelConfiguration* row = H_S_IngameManager::FindLevelConfiguration(c.table, c.level);
        // The function returns a pointer into the table it was given, so its distance from the
        // first element is the row's index. Null becomes -1.
        const int index = row ? static_cast<int>(row - c.table.data()) : -1;
        EXPECT_EQ(index, c.expected) << "level " << c.level;
    }
}

TEST_F(DozedizEruvorLevelTest, TheStoredLevelChoosesTheRowThatSetsTheRun) {
    Engine::Prefs::SetInt(H_S_SavedKeys::SAVED_LEVEL, 7);
    BeforeRun = [](H_S_IngameManager& game) {
        // Level 7 ends `a` and begins `b`. As the upper level is excluded, `b` must be chosen, and
        // the two differ in lives and environment so that a wrong choice shows.
        H_S_LevelConfiguration a, b;
        a.minLevel = 1, a.maxLevel = 7, a.playerLifeAmount = 2, a.environmentType = H_S_EnvironmentType::DESERT;
        b.minLevel = 7, b.maxLevel = 9, b.playerLifeAmount = 4, b.environmentType = H_S_EnvironmentType::SNOWY;
        // With the upper bounds left out, these ranges can give nothing but 21 segments and a
        // speed of 30.
        b.minRoadAmount = 21, b.maxRoadAmount = 22, b.minPlayerMovementSpeed = 30, b.maxPlayerMovementSpeed = 31;
        game.listLevelConfiguration = {a, b};
    };
    EnterRun();
    EXPECT_EQ(Game().CurrentLevel, 7);
    EXPECT_EQ(Skater().LifeAmount(), 4);
    EXPECT_EQ(Skater().PlayerParams().MovementSpeed, 30.0f);
    EXPECT_EQ(Game().listRoadParamsConfiguration.size(), 21u);
    EXPECT_EQ(H_S_IngameManager::EnvironmentType, H_S_EnvironmentType::SNOWY) << "kept for the home scene";
    EXPECT_EQ(TextOf("MainCanvas/ViewManager/IngameView/LevelPanel/CurrentLevel"), "7");
    EXPECT_EQ(TextOf("MainCanvas/ViewManager/IngameView/LevelPanel/NextLevel"), "8");
}

TEST_F(DozedizEruvorLevelTest, ARowWithoutLivesStillGivesTheSkaterOne) {
    EveryRow([](H_S_LevelConfiguration& row) { row.playerLifeAmount = 0; });
    EnterRun();
    EXPECT_EQ(Skater().LifeAmount(), 1);
}

TEST_F(DozedizEruvorLevelTest, TheFirstThreeSegmentsCarryNothingAndTheRestOneOfEachKindOnFiveLanes) {
    EveryChanceOne(20, 5);
    EnterRun();
    const float length = Game().RoadSize.z;
    ASSERT_EQ(length, 25.0f);
    // The first three segments are centred at 0, 25 and 50.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CountOn(length * static_cast<float>(i)), 0u) << "segment " << i;
    // The checks stop at segment 14, because not all of the level's 20 segments need to stand when
    // the run starts.
    for (int i = 3; i < 15; ++i) {
        const float z = length * static_cast<float>(i);
        const float h = length / 2.0f;
        std::vector<float> lanes;
        for (const auto* pool : {&Pool().listVehicleController, &Pool().listObstacleController,
                                 &Pool().listMagnetItemController, &Pool().listShieldItemController}) {
            const std::vector<float> xs = XsOn(*pool, z, h);
            ASSERT_EQ(xs.size(), 1u) << "segment " << i;
            lanes.push_back(xs.front());
        }
        const std::vector<float> coins = XsOn(Pool().listCoinItemController, z, h);
        ASSERT_EQ(coins.size(), 5u) << "segment " << i;
        EXPECT_TRUE(std::all_of(coins.begin(), coins.end(), [&](float x) { return x == coins.front(); }))
            << "a coin row keeps one lane";
        // The whole coin row counts as one entry, which makes five entries with the four single
        // objects above.
        lanes.push_back(coins.front());
        const std::set<float> distinct(lanes.begin(), lanes.end());
        // Five entries that fill a set of five lanes prove that no two kinds share a lane.
        EXPECT_EQ(distinct, (std::set<float>{-10.0f, -5.0f, 0.0f, 5.0f, 10.0f})) << "segment " << i;
    }
}

TEST_F(DozedizEruvorLevelTest, ACoinRowAlternatesAheadAndBehindItsFirstCoin) {
    EnterRun();
    struct Case {
        int amount;
        std::vector<float> offsets;
    };
    // Offsets in units along z from the first coin: the second goes 2 ahead, the third 2 behind,
    // the fourth 4 ahead and the fifth 4 behind. An amount of 0 leaves the road empty.
    const Case cases[] = {{1, {0.0f}}, {4, {0.0f, 2.0f, -2.0f, 4.0f}}, {5, {0.0f, 2.0f, -2.0f, 4.0f, -4.0f}}, {0, {}}};
    // Far ahead of the skater and moved on by 100 for each case, so that the window of 10 units
    // below catches neither the run's own coins nor those of an earlier case.
    float z = 2000.0f;
    for (const Case& c : cases) {
        H_S_RoadController* road = Pool().GetRoadController();
        road->GetTransform()->SetPosition({0.0f, 0.0f, z});
        road->GetGameObject()->SetActive(true);
        H_S_RoadParametersConfiguration record;
        record.CoinItemFrequency = 1.0f;
        record.CoinAmount = c.amount;
        road->OnSetup(record, true);
        std::vector<float> offsets;
        for (const auto& h : Pool().listCoinItemController) {
            const Engine::GameObject* go = h.Get();
            if (go->ActiveInHierarchy() && std::abs(go->GetTransform()->Position().z - z) < 10.0f) {
                offsets.push_back(go->GetTransform()->Position().z - z);
            }
        }
        std::vector<float> expected = c.offsets;
        // Both lists are sorted because the pool's order need not be the order of placement. The
        // test covers which offsets occur and not which coin came first.
        std::sort(expected.begin(), expected.end());
        std::sort(offsets.begin(), offsets.end());
        EXPECT_EQ(offsets, expected) << c.amount << " coins";
        z += 100.0f;
    }
}

TEST_F(DozedizEruvorLevelTest, TheFinishRoadFollowsTheLastSegmentAndIsPlacedOnce) {
    struct Case {
        int roads;
        bool placedAtStart;
    };
    // With 14 segments the finish road already fits in when the run starts. With 15 it has to wait
    // until the first segment is recycled.
    for (const Case c : {Case{14, true}, Case{15, false}}) {
        EveryRow([c](H_S_LevelConfiguration& row) {
            row.minRoadAmount = c.roads, row.maxRoadAmount = c.roads + 1;
            // Leaves nothing to run into, so the skater can be put at 50 without a crash ending
            // the run.
            row.vehicleFrequency = row.obstacleFrequency = 0.0f;
        });
        EnterRun();
        // The confetti root serves as the sign that the finish road has been placed: it is
        // inactive until then and afterwards stands at the finish.
        Engine::GameObject* confetti = Game().ConfettiRoot();
        const float length = Game().RoadSize.z;
        EXPECT_EQ(confetti->ActiveSelf(), c.placedAtStart) << c.roads;
        const auto* hud = dynamic_cast<H_S_IngameViewController*>(Views().IngameViewController());
        // Segments are centred on multiples of 25, so the last one ends half a length past its
        // centre. 14 segments end at 337.5 and 15 at 362.5.
        EXPECT_FLOAT_EQ(hud->finishZ, length * (static_cast<float>(c.roads) - 0.5f));
        // The first segment falls 50 behind the skater: the next record, or the finish road, goes to the far end.
        HoldSkater({0.0f, 0.0f, 50.0f});
        Step();
        EXPECT_TRUE(confetti->ActiveSelf()) << c.roads;
        EXPECT_FLOAT_EQ(confetti->GetTransform()->Position().z, length * static_cast<float>(c.roads) - length / 2.0f);
        const auto finishes = [] { return Engine::FindObjectsOfType<H_S_FinishRoadController>().size(); };
        // The finish road stands by now, so two further requests must not add a second one.
        Game().CreateNextRoad(true);
        Game().CreateNextRoad(true);
        EXPECT_EQ(finishes(), 1u) << "once per run";
    }
}

TEST_F(DozedizEruvorLevelTest, ACompletedLevelIsStoredAtOnceAndTheEndViewShowsTheWinASecondLater) {
    Engine::Prefs::SetInt(H_S_SavedKeys::SAVED_LEVEL, 7);
    EnterRun();
    const Engine::Transform* camera = Engine::GameObject::Find("Main Camera")->GetTransform();
    auto activeRoads = [] {
        int n = 0;
        for (const auto& h : Pool().listRoadController) n += h->ActiveSelf();
        return n;
    };
    Game().CompletedLevel();
    EXPECT_EQ(Engine::Prefs::GetInt(H_S_SavedKeys::SAVED_LEVEL, 0), 8) << "before the view";
    EXPECT_EQ(Skater().PlayerState(), H_S_PlayerState::Player_CompletedLevel);
    // Camera, segment count and skater position are noted after the level is completed, so the
    // checks below measure the roll-out alone.
    const Vector3 cameraAt = camera->Position();
    const int roads = activeRoads();
    const float z = Skater().GetTransform()->Position().z;
    Rt().RunFor(0.5);
    EXPECT_GT(Skater().GetTransform()->Position().z, z + 5.0f) << "it rolls on over the finish";
    EXPECT_EQ(camera->Position(), cameraAt) << "the camera stays";
    EXPECT_EQ(activeRoads(), roads) << "no segment recycled or added";
    // 0.5 and 0.4 s make 0.9 s, still short of the second. The next 0.2 s bring it to 1.1 s, when
    // the view must be there.
    Rt().RunFor(0.4);
    EXPECT_FALSE(Ui().IsVisible("MainCanvas/ViewManager/EndGameView"));
    Rt().RunFor(0.2);
    EXPECT_TRUE(Ui().IsVisible("MainCanvas/ViewManager/EndGameView/Box/Win"));
    EXPECT_TRUE(Ui().IsVisible("MainCanvas/ViewManager/EndGameView/Box/BtnNext"));
    EXPECT_FALSE(Ui().IsVisible("MainCanvas/ViewManager/EndGameView/Box/Fail"));
    EXPECT_GE(Heard("levelCompleted"), 1u);
}

TEST_F(DozedizEruvorLevelTest, AFailedRunStoresNothingAndShowsTheFailWithoutNext) {
    Engine::Prefs::SetInt(H_S_SavedKeys::SAVED_LEVEL, 7);
    EnterRun();
    Game().HandlePlayerDied();
    // Long enough for the end view, which is still hidden 0.9 s after a completed level and shown
    // at 1.1 s.
    Rt().RunFor(1.1);
    EXPECT_EQ(Engine::Prefs::GetInt(H_S_SavedKeys::SAVED_LEVEL, 0), 7);
    EXPECT_TRUE(Ui().IsVisible("MainCanvas/ViewManager/EndGameView/Box/Fail"));
    EXPECT_FALSE(Ui().IsVisible("MainCanvas/ViewManager/EndGameView/Box/BtnNext"));
    EXPECT_FALSE(Ui().IsVisible("MainCanvas/ViewManager/EndGameView/Box/Win"));
}

TEST_F(DozedizEruvorLevelTest, TheEndViewRecordsTheRunsCoinsAsItsResult) {
    // An earlier best of 20, lower than the 37 coins of this run, so the record has to be
    // replaced.
    Engine::Prefs::SetInt(H_S_EndGameViewController::kHistoryKey, 20);
    EnterRun();
    Hub().CoinManager()->SetTotalCoins(100);
    Hub().CoinManager()->SetCollectedCoins(37);
    Game().GameOver();
    // `GameOver()` is called directly, without the second that passes after `CompletedLevel()`, so
    // the view is already filled after 0.3 s.
    Rt().RunFor(0.3);
    EXPECT_EQ(TextOf("MainCanvas/ViewManager/EndGameView/Box/ScoreText"), "37");
    EXPECT_EQ(TextOf("MainCanvas/ViewManager/EndGameView/Box/BestText"), "历史最佳：37");
    EXPECT_EQ(Engine::Prefs::GetInt(H_S_EndGameViewController::kHistoryKey, 0), 37);
    EXPECT_TRUE(std::any_of(Logs().begin(), Logs().end(), [](const auto& line) { return line.text == "37"; }))
        << "the score line";
    // The total is read 1.1 s after the end of the run: the 100 coins from before and the 37
    // collected make 137.
    Rt().RunFor(0.8);
    EXPECT_EQ(Hub().CoinManager()->TotalCoins(), 137) << "counted into the total";
}

TEST(DozedizEruvorHudTest, TheLevelBarFillsToTheFinishAndIsFullWithoutOne) {
    struct Case {
        float z, finish, fill;
    };
    // 50 of 100 fills half. Positions past the finish or behind the start are held at 1 and 0, and
    // a finish at 0 or below counts as none and gives a full bar.
    for (const Case c : {Case{0.0f, 100.0f, 0.0f},
                         {50.0f, 100.0f, 0.5f},
                         {150.0f, 100.0f, 1.0f},
                         {-5.0f, 100.0f, 0.0f},
                         {10.0f, 0.0f, 1.0f},
                         {10.0f, -3.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(H_S_IngameViewController::LevelFill(c.z, c.finish), c.fill) << c.z << " / " << c.finish;
    }
}

}  // namespace
}  // namespace Lumora::Testing
