/*
 * Enters the "Pellmire" scene afresh for each test and checks its spike spawner: the first stack
 * of eight spikes, the choice of wall and the recycling of spikes upwards. Randomness is either
 * seeded, to sweep many runs, or scripted, where queued draws are handed out in the order they
 * were pushed. The tests write lastDirection and directionCount directly, because each choice of
 * wall depends on what the earlier ones left there.
 */
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Tests/HotUpdate/FineRivozo/Pellmire/PellmireTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Pellmire::VQZSpikeSpawner;

class PellmireSpawnerTest : public PellmireTest {
protected:
    void SetUp() override {
        PellmireTest::SetUp();
        Enter("Pellmire");
    }

    // The side is read from the sign of the local x, so a spike at exactly 0 would count as wall
    // 1. The result doubles as the index into xDir.
    static int WallOf(const Engine::GameObject* spike) { return spike->GetTransform()->LocalPosition().x < 0 ? 0 : 1; }
    static float HeightOf(const Engine::GameObject* go) { return go->GetTransform()->LocalPosition().y; }
};

// Each gap is measured from the spike before it in the list, so the list must run from the lowest
// to the highest.
TEST_F(PellmireSpawnerTest, ThePlacedSpikesStandOnTheirWallsOneAboveTheOther) {
    const VQZSpikeSpawner& s = Spawner();
    ASSERT_EQ(s._obstacles.size(), 8u);
    EXPECT_FLOAT_EQ(HeightOf(s._obstacles[0].Get()), s.startingPos);
    for (size_t i = 0; i < s._obstacles.size(); ++i) {
        const Engine::Transform* t = s._obstacles[i].Get()->GetTransform();
        const int wall = WallOf(s._obstacles[i].Get());
        EXPECT_FLOAT_EQ(t->LocalPosition().x, s.xDir[static_cast<size_t>(wall)].minX);
        EXPECT_FLOAT_EQ(t->LocalScale().x, s.xDir[static_cast<size_t>(wall)]._scaleX);
        // The lowest spike has nothing beneath it, and i - 1 would wrap around for an unsigned 0.
        if (i == 0) continue;
        const float gap = HeightOf(s._obstacles[i].Get()) - HeightOf(s._obstacles[i - 1].Get());
        const bool same = wall == WallOf(s._obstacles[i - 1].Get());
        EXPECT_GE(gap, same ? VQZSpikeSpawner::kSameWallStartMin : s.minY) << i;
        EXPECT_LE(gap, s.maxY) << i;
    }
    EXPECT_EQ(s.lastObsIndex, 7);
}

// Each seed yields 68 walls, 8 placed and 60 recycled, checked as one sequence. The rule must
// therefore also hold where placing ends: entry 8, the first recycled spike, is compared with
// entries 7 and 6.
TEST_F(PellmireSpawnerTest, ThreeSpikesInARowNeverStandOnOneWallOverManySeededRuns) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Engine::Random::Seed(seed);
        VQZSpikeSpawner& s = Spawner();
        // The previous seed, or the scene's own placing, left a history behind; clearing it makes
        // each seed start from the same state.
        s.lastDirection = 0;
        s.directionCount = 0;
        s.PlaceAll();
        std::vector<int> walls;
        for (const auto& spike : s._obstacles) walls.push_back(WallOf(spike.Get()));
        // Spikes are recycled in list order, so n = 8 takes spike 0 again, by then the lowest one.
        for (int n = 0; n < 60; ++n) {
            Engine::GameObject* spike = s._obstacles[static_cast<size_t>(n % 8)].Get();
            s.Recycle(spike);
            walls.push_back(WallOf(spike));
        }
        for (size_t i = 2; i < walls.size(); ++i) {
            ASSERT_FALSE(walls[i] == walls[i - 1] && walls[i] == walls[i - 2]) << "seed " << seed << " at " << i;
        }
    }
}

// Starting from wall 0 with count 0, the second draw of 0 would be the third stand on that wall
// and is turned to 1. The count is not cleared by that, so the next draw of 1 is turned back to 0.
TEST_F(PellmireSpawnerTest, AForcedChangeKeepsTheCountAndADrawnChangeResetsIt) {
    VQZSpikeSpawner& s = Spawner();
    s.lastDirection = 0;
    s.directionCount = 0;
    struct Step {
        double Draw;
        int Wall;
    };
    const std::vector<Step> steps = {
        {0, 0},  // second on wall 0
        {0, 1},  // a third would stand there: forced over
        {1, 0},  // the count stays above 1: over again
        {1, 1},  // drawn change: count back to 0
        {1, 1},  // so two in a row are allowed again
        {1, 0},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        Engine::Random::PushScripted(steps[i].Draw);
        const int wall = s.ChooseDirection();
        EXPECT_EQ(wall, steps[i].Wall) << "step " << i;
        // The loop stores the wall itself, since the next choice is judged against lastDirection.
        s.lastDirection = wall;
    }
}

// The same spike is recycled in each case, so its own last height is the base for the next one. A
// first draw of 7 brings no bonus, while 10, 95, 5, 20 and 45 do.
TEST_F(PellmireSpawnerTest, RecycledSpikesTakeTheirGapsAndBonusItemsComeInTheirListOrder) {
    VQZSpikeSpawner& s = Spawner();
    Engine::GameObject* spike = s._obstacles[0].Get();
    const std::vector<Engine::GameObject*> items = {s.BonusItems[0].Get(), s.BonusItems[1].Get(), s.BonusItems[2].Get(),
                                                    s.BonusItems[3].Get()};
    // Draws: r, then for a bonus its side and gap, then the spike's wall and gap.
    struct Case {
        std::vector<double> Draws;
        bool Bonus;
        float Gap;  // of the spike above the object placed before it
    };
    const float top = HeightOf(s.lastObject.Get());
    // With wall 1 as the last, the first case's draw of 0 is a change of wall, and the second case
    // may then repeat wall 0 without being forced over.
    s.lastDirection = 1;
    s.directionCount = 0;
    const std::vector<Case> cases = {
        {{7, 0, 3.5}, false, 3.5f},          // other wall: 3.2..4.2
        {{7, 0, 2.7}, false, 2.7f},          // same wall: minY..maxY
        {{10, 1, 4.0, 1, 6.5}, true, 6.5f},  // a bonus first: the spike 5..7 above it
        {{95, 0, 3.0, 0, 5.0}, true, 5.0f}, {{5, 1, 5.0, 1, 7.0}, true, 7.0f}, {{20, 0, 3.0, 0, 6.0}, true, 6.0f},
        {{45, 1, 3.0, 1, 5.5}, true, 5.5f},  // the fifth bonus: the first item again
    };
    float below = top;
    int bonus = 0;
    for (const Case& c : cases) {
        // Draws left over from a failed case would otherwise shift the next one.
        Engine::Random::ClearScripted();
        for (double d : c.Draws) Engine::Random::PushScripted(d);
        s.Recycle(spike);
        // An empty queue proves that exactly three draws were used without a bonus and five with
        // one.
        EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u);
        if (c.Bonus) {
            Engine::GameObject* item = items[static_cast<size_t>(bonus % 4)];
            EXPECT_TRUE(item->ActiveSelf());
            const float x = item->GetTransform()->LocalPosition().x;
            EXPECT_FLOAT_EQ(std::abs(x), VQZSpikeSpawner::kBonusX);
            EXPECT_FLOAT_EQ(item->GetTransform()->LocalScale().x, x > 0 ? 1.2f : -1.2f);
            EXPECT_FLOAT_EQ(HeightOf(item), below + static_cast<float>(c.Draws[2]));
            below = HeightOf(item);
            ++bonus;
            // The index already points to the next item: after the fourth bonus it is 4 % 4 = 0.
            EXPECT_EQ(s.lastClrChngrIndex, bonus % 4);
        }
        EXPECT_NEAR(HeightOf(spike) - below, c.Gap, 1e-4f);
        EXPECT_FALSE(s.IsLastObjColorChanger);
        EXPECT_EQ(s.lastObject.Get(), spike);
        EXPECT_EQ(s.lastObsIndex, 0);
        below = HeightOf(spike);
    }
}

}  // namespace
}  // namespace Lumora::Testing
