// The corridor: its first pair, how each pair continues the one below, the weighted choice of wall templates with
// its fallback, coins beside the walls, and the refresh routine that adds and removes pairs.
#include "Engine/Core/Random.h"
#include "Engine/Physics2D/CircleCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionCoin.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionCombination.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGun.h"
#include "Tests/HotUpdate/FineRivozo/BallEvasion/BallEvasionTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Lumora::Testing {
namespace {

using Corvath::BallEvasionCombination;
using Corvath::BallEvasionGameManager;
using Corvath::GameState;
using Corvath::GunInfo;
using Engine::Vector2;
using Engine::Vector3;

// Despite the field's name, in a corridor pair it holds the wall placed in the scene, named for
// instance Gun_0_1.
Engine::GameObject* WallOf(const GunInfo& info) {
    return info.baseGunInfo.gunTemplate.Get();
}

// Gives the tip of a wall: its position is the centre, so half the length along its own up
// direction reaches an end, the upper one for sign 1 and the lower one for -1. A left wall of
// length 60 has its upper tip about (21.2, 21.2) from its centre.
Vector3 End(const GunInfo& info, float sign) {
    const Engine::Transform* t = WallOf(info)->GetTransform();
    return t->Position() + t->Up() * (sign * info.baseGunInfo.length / 2.0f);
}

class BallEvasionCorridorTest : public BallEvasionTest {};

TEST_F(BallEvasionCorridorTest, EachCorridorOpensWithTemplatesTwoAndTwoAndEveryWallStartsWhereItsSideEnded) {
    Enter("BallEvasion");
    for (int corridor = 0; corridor < 5; ++corridor) {
        SCOPED_TRACE(corridor);
        // The first pass looks at the corridor built by the scene load, the later ones at
        // corridors rebuilt by Reset.
        if (corridor > 0) Game().Reset(GameState::WaitToStart);
        const auto& pairs = Game().Pairs();
        ASSERT_EQ(pairs.size(), static_cast<size_t>(BallEvasionGameManager::kStartPairs));
        EXPECT_EQ(pairs[0].first.baseGunInfo.index, 2);
        EXPECT_EQ(pairs[0].second.baseGunInfo.index, 2);
        EXPECT_TRUE(pairs[0].first.isLeft) << "the first pair follows the ball's first direction";
        for (size_t k = 0; k < pairs.size(); ++k) {
            SCOPED_TRACE(k);
            const auto& [a, b] = pairs[k];
            ASSERT_NE(WallOf(a), nullptr);
            ASSERT_NE(WallOf(b), nullptr);
            EXPECT_EQ(WallOf(a)->Name(), "Gun_" + std::to_string(k) + "_1");
            EXPECT_EQ(WallOf(b)->Name(), "Gun_" + std::to_string(k) + "_2");
            // Walls are numbered through the whole corridor, two to a pair: pair 3 holds walls 6
            // and 7.
            EXPECT_EQ(WallOf(a)->GetComponent<Corvath::BallEvasionGun>()->number, static_cast<int>(2 * k));
            EXPECT_EQ(WallOf(b)->GetComponent<Corvath::BallEvasionGun>()->number, static_cast<int>(2 * k + 1));
            EXPECT_EQ(WallOf(a)->GetTransform()->Parent(), Game().mapParent->GetTransform());
            EXPECT_EQ(a.isLeft, k % 2 == 0) << "orientations alternate";
            // Left pairs run up and to the right, the others up and to the left.
            const Vector3 up = WallOf(a)->GetTransform()->Up();
            EXPECT_NEAR(up.x, a.isLeft ? 0.7071f : -0.7071f, 1e-3);
            EXPECT_NEAR(up.y, 0.7071f, 1e-3);
            const Vector2 d = a.position - b.position;
            // The centre difference is projected on the (1, 1) diagonal whichever way the pair
            // leans: d = (30, -10) gives 20 / 1.414, about 14.1.
            EXPECT_NEAR(a.parallelOffset, std::abs(d.x + d.y) / std::sqrt(2.0f), 1e-3);
            EXPECT_FLOAT_EQ(b.parallelOffset, a.parallelOffset);
            if (k == 0) continue;
            for (int side = 0; side < 2; ++side) {
                const GunInfo& now = side == 0 ? a : b;
                const GunInfo& below = side == 0 ? pairs[k - 1].first : pairs[k - 1].second;
                // The lower tip of this wall has to meet the upper tip of the wall below on the
                // same side; a larger distance would be a hole or a step in the corridor's edge.
                EXPECT_LT((End(now, -1.0f) - End(below, 1.0f)).Magnitude(), 0.05f) << "side " << side;
            }
        }
    }
    EXPECT_EQ(Game().GunTemplates().size(), 3u);
    EXPECT_FLOAT_EQ(Game().GunTemplates()[0].length, 60.0f) << "600 pixels at 10 per unit";
}

TEST_F(BallEvasionCorridorTest, TheThreeWallLengthsAllTurnUpInOneCorridorThatStaysWideEnoughForTheBall) {
    Enter("BallEvasion");
    const auto& templates = Game().GunTemplates();
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_FLOAT_EQ(templates[1].length, 110.0f);
    EXPECT_FLOAT_EQ(templates[2].length, 160.0f);
    constexpr float kWallThickness = 3.0f;
    for (int corridor = 0; corridor < 10; ++corridor) {
        SCOPED_TRACE(corridor);
        if (corridor > 0) Game().Reset(GameState::WaitToStart);
        // Counts both walls of each pair. With 40 pairs that is 80 walls per corridor, among which
        // each of the three templates has to appear.
        std::array<int, 3> used{};
        for (const auto& [a, b] : Game().Pairs()) {
            ++used[static_cast<size_t>(a.baseGunInfo.index)];
            ++used[static_cast<size_t>(b.baseGunInfo.index)];
            // The walls' distance across their own direction, less one wall's thickness, leaves room for the ball.
            const Vector3 across = WallOf(a)->GetTransform()->Right();
            const Vector2 d = a.position - b.position;
            // Right is the wall's normal, so the dot product drops any shift along the wall. For a
            // left pair with d = (40, 0) the gap is about 28.3. Half a thickness goes off at each
            // wall, leaving about 25.3 for the ball.
            const float gap = std::abs(d.x * across.x + d.y * across.y);
            EXPECT_GT(gap - kWallThickness, Game().ballDiameter) << WallOf(a)->Name();
        }
        for (size_t t = 0; t < used.size(); ++t) EXPECT_GT(used[t], 0) << "template " << t;
    }
}

TEST_F(BallEvasionCorridorTest, TheFirstPairFramesTheBallAtTheOrigin) {
    Enter("BallEvasion");
    for (int corridor = 0; corridor < 20; ++corridor) {
        Game().Reset(GameState::WaitToStart);
        const auto& [a, b] = Game().Pairs().front();
        EXPECT_GE(a.position.x, 18.0f);
        EXPECT_LE(a.position.x, 27.0f);
        EXPECT_FLOAT_EQ(a.position.y, -10.0f);
        EXPECT_GE(Game().originOffset, 10.0f);
        EXPECT_LE(Game().originOffset, 20.0f);
        // Across the walls (normal of a left pair: (1, -1)), the origin lies between them.
        const auto across = [](Vector2 p) { return (p.x - p.y) / std::sqrt(2.0f); };
        EXPECT_GT(across(a.position), 10.0f);
        EXPECT_LT(across(b.position), -10.0f);
    }
}

TEST(BallEvasionCombinationDraw, TheWeightsPickPositionsByTheirBoundsAndNeverPositionSix) {
    struct Case {
        int count;
        int r;
        int position;
    };
    // Most rows sit on the first or last r of a band, so a bound that is off by one shows up. The
    // bounds grow with the count: position 5 ends before 42 per entry, which is 378 for nine, 336
    // for eight and 294 for seven. A draw whose band belongs to a position beyond the list falls
    // back to 0, as r = 54 does with three entries.
    const Case cases[] = {
        {9, 0, 0},
        {9, 89, 0},
        {9, 90, 1},
        {9, 134, 1},
        {9, 135, 2},
        {9, 161, 2},
        {9, 162, 3},
        {9, 251, 3},
        {9, 252, 4},
        {9, 287, 4},
        {9, 288, 5},
        {9, 377, 5},
        {9, 378, 7},
        {9, 413, 7},
        {9, 414, 8},
        {9, 449, 8},
        {8, 335, 5},
        {8, 336, 7},
        {8, 367, 7},
        {8, 368, 0},  // no position 8 in a list of
                      // eight: back to 0
        {7, 293, 5},
        {7, 294, 0},
        {3, 53, 2},
        {3, 54, 0},
        {1, 49, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BallEvasionCombination::WeightedPosition(c.count, c.r), c.position)
            << "count " << c.count << " r " << c.r;
    }
}

TEST(BallEvasionCombinationDraw, ManySeededDrawsNeverLandOnPositionSixAndFollowTheOdds) {
    // The fixed seed makes the sample the same on each run, so the tolerance below cannot fail now
    // and then.
    Engine::Random::Seed(2024);
    constexpr int kDraws = 100000;
    for (int count = 9; count >= 1; --count) {
        SCOPED_TRACE(count);
        std::array<int, 9> hits{};
        for (int i = 0; i < kDraws; ++i) {
            const int at = BallEvasionCombination::DrawPosition(count);
            ASSERT_GE(at, 0);
            ASSERT_LT(at, count);
            ++hits[static_cast<size_t>(at)];
        }
        // Checked for each count, including seven to nine, where the list does have a position 6.
        EXPECT_EQ(hits[6], 0);
        if (count == 9) {
            // The odds are the band widths of the table above over 450: 90 / 450 = 0.20, 45 / 450
            // = 0.10, 27 / 450 = 0.06 and 36 / 450 = 0.08. With 100000 draws the standard
            // deviation is at most about 0.0013, so 0.006 leaves more than four of them.
            const std::array<double, 9> odds{0.20, 0.10, 0.06, 0.20, 0.08, 0.20, 0.0, 0.08, 0.08};
            for (size_t p = 0; p < odds.size(); ++p) {
                EXPECT_NEAR(hits[p] / static_cast<double>(kDraws), odds[p], 0.006) << "position " << p;
            }
        }
    }
}

TEST(BallEvasionCombinationDraw, APairThatFailsIsStruckOffAndAfterSixMissesZeroZeroOrOneOneStand) {
    const std::vector<float> lengths{10.0f, 30.0f, 50.0f};
    // Position 4 is (0, 2): for a right pair x = 50, y = 10, so d = 20 + 40 - 15 = 45 passes; for a left pair
    // x = 10, y = 50 and d = -35 fails, the entry goes and the next draw picks from eight.
    Engine::Random::PushScripted(260);
    EXPECT_EQ(BallEvasionCombination::Choose(false, 20.0f, lengths, 10.0f), std::make_pair(0, 2));
    // An empty script shows how many draws were made: one here, two in the next case, where the
    // first pair is struck off.
    EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u);
    Engine::Random::PushScripted({260, 0});  // then position 0 of the eight left: (0, 0), d = 5
    EXPECT_EQ(BallEvasionCombination::Choose(true, 20.0f, lengths, 10.0f), std::make_pair(0, 0));
    EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u);

    // Far too wide a spacing: nothing passes, six draws, then the even draw between (0, 0) and (1, 1).
    Engine::Random::PushScripted({0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(BallEvasionCombination::Choose(true, 500.0f, lengths, 10.0f), std::make_pair(1, 1));
    EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u);
    Engine::Random::Seed(7);
    std::map<std::pair<int, int>, int> seen;
    // Alternates left and right pairs, so both orientations reach the fallback. An even draw gives
    // about 200 of each in 400, with a standard deviation of 10, so the limit of 150 lies far out.
    for (int i = 0; i < 400; ++i) ++seen[BallEvasionCombination::Choose(i % 2 == 0, 500.0f, lengths, 10.0f)];
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[std::make_pair(0, 0)], 150);
    EXPECT_GT(seen[std::make_pair(1, 1)], 150);
}

TEST_F(BallEvasionCorridorTest, CoinsLieBesideTheirWallOnTheCorridorSide) {
    Enter("BallEvasion");
    int coins = 0;
    int pairs = 0;
    for (int corridor = 0; corridor < 10; ++corridor) {
        Game().Reset(GameState::WaitToStart);
        for (const auto& pair : Game().Pairs()) {
            ++pairs;
            for (int side = 0; side < 2; ++side) {
                const GunInfo& wall = side == 0 ? pair.first : pair.second;
                Engine::Transform* t = WallOf(wall)->GetTransform();
                // Coins are children of their wall, so their local x runs across the wall and
                // their local y along it.
                for (int c = 0; c < t->ChildCount(); ++c) {
                    Engine::GameObject* coin = t->GetChild(c)->GetGameObject();
                    if (!coin->GetComponent<Corvath::BallEvasionCoin>()) continue;
                    ++coins;
                    EXPECT_EQ(coin->Name(), "Coin_" + WallOf(wall)->Name());
                    const Vector3 local = coin->GetTransform()->LocalPosition();
                    // The second wall is the left one: its coins lie on its +x side, the first wall's on its -x.
                    const float across = side == 1 ? local.x : -local.x;
                    EXPECT_GE(across, 5.0f - 1e-3f);
                    EXPECT_LE(across, wall.parallelOffset - 5.0f + 1e-3f);
                    // Coins stay five units short of both wall ends: on a wall of length 60, y
                    // lies between -25 and 25. The small extra allows for rounding.
                    EXPECT_LE(std::abs(local.y), wall.baseGunInfo.length / 2.0f - 5.0f + 1e-3f);
                }
            }
        }
    }
    // One pair in about seven gets a coin.
    EXPECT_GT(coins, pairs / 10);
    EXPECT_LT(coins, pairs / 5);
}

TEST_F(BallEvasionCorridorTest, TheRefreshRoutineAddsAPairEveryHalfSecondAfterFiveSecondsInEveryState) {
    Enter("BallEvasion");  // the corridor was built in this first frame, at 0.02 s
    // Ends at about 5.42 s, just before the first addition, due at about 5.52 s (0.02 + 5 + 0.5).
    RunFor(5.4);
    EXPECT_EQ(Game().Pairs().size(), 40u) << "nothing in the first five seconds";
    Game().ChangeGameState(GameState::WaitToStart);
    RunFor(0.2);  // the first addition comes half a second after the five
    EXPECT_EQ(Game().Pairs().size(), 41u);
    Game().ChangeGameState(GameState::Pause);
    RunFor(0.5 * 9);
    EXPECT_EQ(Game().Pairs().size(), 50u);
    Game().ChangeGameState(GameState::Over);
    // Time for fifteen more additions, which would make 65 pairs, so the limit has to stop the
    // routine.
    RunFor(0.5 * 15);
    EXPECT_EQ(Game().Pairs().size(), BallEvasionGameManager::kMaxPairs) << "never more than sixty";
    // No pair has been removed, so the numbering from zero ends at 59.
    EXPECT_EQ(Game().Pairs().back().first.baseGunInfo.gunTemplate->Name(), "Gun_59_1");
}

TEST_F(BallEvasionCorridorTest, OldPairsFarBelowTheBallGoOnlyWhilePlaying) {
    Enter("BallEvasion");
    ASSERT_TRUE(Ui().Click(kStart));
    // Five seconds of waiting and twenty additions at half a second take the corridor from 40 to
    // 60 pairs by about 15 s.
    RunFor(15.5);
    ASSERT_EQ(Game().Pairs().size(), BallEvasionGameManager::kMaxPairs);
    // A ball standing far above and off to the side of the corridor: every old pair is more than 400 below it.
    Game().moveSpeed = 0.0f;
    Game().Player()->GetTransform()->SetPosition({5000.0f, 3000.0f, 0.0f});
    // Wall names carry the pair's number, so a changed name at the front means that the oldest
    // pair was removed.
    const std::string oldest = WallOf(Game().Pairs().front().first)->Name();
    RunFor(2.0);
    EXPECT_EQ(WallOf(Game().Pairs().front().first)->Name(), oldest) << "waiting: nothing is removed";

    Game().ChangeGameState(GameState::Playing);
    RunFor(0.5);
    EXPECT_NE(WallOf(Game().Pairs().front().first)->Name(), oldest);
    // Removal and refilling take turns.
    RunFor(2.0);
    // A removal leaves 59 until the next refill, so the count may be caught at either 59 or 60.
    EXPECT_GE(Game().Pairs().size(), BallEvasionGameManager::kMaxPairs - 1);

    Game().ChangeGameState(GameState::Pause);
    // The name is read after this wait, so that a refill still due from the playing phase is over
    // before the paused stretch is measured.
    RunFor(0.6);  // a refill at most, to sixty
    const std::string pausedOldest = WallOf(Game().Pairs().front().first)->Name();
    RunFor(3.0);
    EXPECT_EQ(WallOf(Game().Pairs().front().first)->Name(), pausedOldest) << "paused: nothing is removed";
    EXPECT_EQ(Game().Pairs().size(), BallEvasionGameManager::kMaxPairs);
}

TEST_F(BallEvasionCorridorTest, AnotherWallRunningIntoAWallTakesThePairsOfThatWallAwayWhilePlaying) {
    Enter("BallEvasion");
    Game().ChangeGameState(GameState::Playing);
    Game().moveSpeed = 0.0f;
    const GunInfo target = Game().Pairs()[5].first;
    // Read before the frames run: once pair 5 is gone, pair 6 moves down into its index, and this
    // name identifies it there.
    const std::string neighbour = WallOf(Game().Pairs()[6].first)->Name();
    // A bare object with a kinematic body and a half-unit circle at the wall's centre plays the
    // part of the other wall.
    Engine::GameObject* probe = Engine::GameObject::Create("BallEvasionGunProbe");
    probe->GetTransform()->SetPosition(Engine::ToVector3(target.position));
    probe->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    probe->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
    // A few frames are enough for the contact and far too few for the refresh routine to add a
    // pair, so 40 less the one removed leaves 39.
    RunFrames(3);
    ASSERT_EQ(Game().Pairs().size(), 39u);
    EXPECT_EQ(WallOf(Game().Pairs()[5].first)->Name(), neighbour);
    EXPECT_EQ(State(), GameState::Playing) << "only the ball ends the run";
}

}  // namespace
}  // namespace Lumora::Testing
