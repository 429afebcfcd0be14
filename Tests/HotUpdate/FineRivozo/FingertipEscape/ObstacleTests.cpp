// Bar pairs: where each direction places them, the gap between them, their names and turns, the pool they go back
// to once, and the placement that gives up on a screen too narrow for any gap.
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screen.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"
#include "Tests/HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Lumora::Testing {
namespace {

using Engine::Vector3;
using Pair = FingertipEscapeGameManager::ObstaclePair;

class FingertipEscapeObstacleTest : public FingertipEscapeTest {
protected:
    // Plays until just before the first bar spawn (4 s) and makes its direction `d`: nothing else draws from the
    // random source in that frame before the direction.
    void FirstPairGoes(int d) {
        StartPlaying();
        MakePlayerUntouchable();
        RunFor(3.9);
        ASSERT_TRUE(Game().ObstacleExistsList().empty());
        Engine::Random::PushScripted(d);
        ASSERT_TRUE(RunUntil([&] { return Engine::Random::ScriptedLeft() == 0; }, 0.5));
    }
    static float ZAngle(const FingertipEscapeObstacle* bar) {
        float z = bar->GetTransform()->EulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(FingertipEscapeObstacleTest, EachDirectionPlacesThePairOutsideItsEdgeWithAGapInsideTheScreen) {
    struct Case {
        int d;
        Vector3 velocity;  // in units of the bar speed
        float firstAngle, secondAngle;
    };
    const Case cases[] = {
        {0, {1, 0, 0}, 180.0f, 0.0f},
        {1, {-1, 0, 0}, 180.0f, 0.0f},
        {2, {0, -1, 0}, -90.0f, 90.0f},
        {3, {0, 1, 0}, -90.0f, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.d));
        Enter("FingertipEscape");
        FirstPairGoes(c.d);
        ASSERT_EQ(Game().ObstacleExistsList().size(), 1u);
        const Pair pair = Game().ObstacleExistsList().front();
        const FingertipEscapeObstacle* a = pair.First.Get();
        const FingertipEscapeObstacle* b = pair.Second.Get();
        const Vector3 pa = PositionOf(a->GetGameObject()), pb = PositionOf(b->GetGameObject());
        const float w = Half().x, h = Half().y, len = Game().ObstacleLen, s = Game().SafeObstaclesDistance();
        // Player sprite 0 is 1.2 units square.
        const float minGap = 2.5f * 1.2f;
        const float step = 2.0f * 0.02f;  // one frame of movement since the placement

        EXPECT_EQ(a->index, 0);
        EXPECT_EQ(b->index, 1);
        EXPECT_EQ(a->group.Get(), b);
        EXPECT_EQ(b->group.Get(), a);
        EXPECT_EQ(a->Speed, c.velocity * 2.0f);
        EXPECT_EQ(b->Speed, a->Speed);
        EXPECT_NEAR(ZAngle(a), c.firstAngle, 1e-3f);
        EXPECT_NEAR(ZAngle(b), c.secondAngle, 1e-3f);
        // The pair counter is static: it goes on counting across the scene loads of this loop.
        const std::string number = std::to_string(FingertipEscapeGameManager::_obsNum - 1);
        EXPECT_EQ(number, std::to_string(c.d));
        EXPECT_EQ(a->GetGameObject()->Name(), "Obstacle" + number + "  1" + std::to_string(c.d));
        EXPECT_EQ(b->GetGameObject()->Name(), "Obstacle" + number + "  2" + std::to_string(c.d));
        if (c.d <= 1) {
            const float x = c.d == 0 ? -1.0f - w : w + 1.0f;
            EXPECT_NEAR(pa.x, x, step + 1e-4f);
            EXPECT_EQ(pa.x, pb.x);
            const float gap = (pa.y - len / 2) - (pb.y + len / 2);
            EXPECT_GE(gap, minGap - 1e-3f);
            EXPECT_LE(gap, 6.0f * 1.2f + 1e-3f);
            EXPECT_GE(pa.y - len / 2, s - h - 1e-3f);
            EXPECT_LE(pb.y + len / 2, h - s + 1e-3f);
        } else {
            const float y = c.d == 2 ? h + 1.0f : -1.0f - h;
            EXPECT_NEAR(pa.y, y, step + 1e-4f);
            EXPECT_EQ(pa.y, pb.y);
            const float gap = (pb.x - len / 2) - (pa.x + len / 2);
            EXPECT_GE(gap, minGap - 1e-3f);
            EXPECT_LE(gap, 8.0f * 1.2f + 1e-3f);
            EXPECT_GE(pa.x + len / 2, s - w - 1e-3f);
            EXPECT_LE(pb.x - len / 2, w - s + 1e-3f);
        }
    }
}

TEST_F(FingertipEscapeObstacleTest, APairLeavingTheScreenIsPooledOnceAndComesBackPlacedAfresh) {
    Enter("FingertipEscape");
    FirstPairGoes(0);
    const Pair first = Game().ObstacleExistsList().front();
    ASSERT_TRUE(RunUntil([&] { return !first.First->GetGameObject()->ActiveSelf(); }, 30.0));
    EXPECT_FALSE(first.Second->GetGameObject()->ActiveSelf());
    int pooled = 0;
    for (const Pair& p : Game().ObstaclePoolList()) pooled += p == first;
    EXPECT_EQ(pooled, 1);
    for (const Pair& p : Game().ObstacleExistsList()) EXPECT_FALSE(p == first);
    // Both bars left beyond one bar length past the edge they went to.
    EXPECT_GT(PositionOf(first.First->GetGameObject()).x, Half().x + Game().ObstacleLen);

    // The next pair taken is that one, placed again with a fresh draw.
    const size_t inPlay = Game().ObstacleExistsList().size();
    ASSERT_TRUE(RunUntil([&] { return Game().ObstacleExistsList().size() > inPlay; }, 5.0));
    EXPECT_TRUE(Game().ObstacleExistsList().back() == first);
    EXPECT_TRUE(first.First->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(first.Second->GetGameObject()->ActiveSelf());
    const Vector3 v = first.First->Speed;
    const int d = v.x > 0 ? 0 : v.x < 0 ? 1 : v.y < 0 ? 2 : 3;
    EXPECT_EQ(first.First->GetGameObject()->Name(), "Obstacle0  1" + std::to_string(d));
    EXPECT_EQ(first.Second->GetGameObject()->Name(), "Obstacle0  2" + std::to_string(d));
    EXPECT_FLOAT_EQ(v.Magnitude(), Game().ObstacleSpeed);
    const Vector3 p = PositionOf(first.First->GetGameObject());
    EXPECT_TRUE(std::abs(p.x) > Half().x || std::abs(p.y) > Half().y);
}

TEST_F(FingertipEscapeObstacleTest, OnAScreenTooNarrowForAGapThePlacementGivesUpAndThePairWaitsInThePool) {
    // 1 world unit each side of the middle: less than the 2.5 enemy heights the gap keeps from the edges.
    Engine::Screen::SetSize(200, 1920);
    Enter("FingertipEscape");
    FirstPairGoes(2);
    EXPECT_TRUE(Game().ObstacleExistsList().empty());
    ASSERT_EQ(Game().ObstaclePoolList().size(), 1u);
    const Pair waiting = Game().ObstaclePoolList().front();
    EXPECT_FALSE(waiting.First->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(waiting.Second->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LogCount("too small for a bar gap"), 1u);
    EXPECT_EQ(Game().CurrentState(), FingertipEscapeGameState::Playing);

    // Sideways pairs still fit (the screen is tall) and take the waiting pair; up and down pairs keep giving up,
    // without another warning, so none is ever in play.
    bool reused = false;
    int placed = 0;
    ASSERT_FALSE(RunUntil([&] { return false; }, 40.0,
                          [&] {
                              for (const Pair& p : Game().ObstacleExistsList()) {
                                  ASSERT_EQ(p.First->Speed.y, 0.0f);
                                  reused = reused || p == waiting;
                              }
                              placed = std::max(placed, static_cast<int>(Game().ObstacleExistsList().size()));
                          }));
    EXPECT_TRUE(reused);
    EXPECT_GT(placed, 0);
    EXPECT_EQ(LogCount("too small for a bar gap"), 1u);
    EXPECT_EQ(Game().CurrentState(), FingertipEscapeGameState::Playing);
}

TEST(FingertipEscapeObstacleName, KeepsAtMostNineCharactersThenTheBarAndTheDirection) {
    struct Case {
        const char* name;
        int index, direction;
        const char* expect;
    };
    const Case cases[] = {
        {"Obstacle0", 0, 2, "Obstacle0  12"},
        {"Obstacle12", 1, 3, "Obstacle1  23"},
        {"Obstacle1  12", 0, 0, "Obstacle1  10"},  // a renamed bar does not grow
        {"Bar", 1, 1, "Bar  21"},                  // a short name is kept whole
        {"", 0, 3, "  13"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FingertipEscapeGameManager::ObstacleName(c.name, c.index, c.direction), c.expect) << c.name;
    }
}

}  // namespace
}  // namespace Lumora::Testing
