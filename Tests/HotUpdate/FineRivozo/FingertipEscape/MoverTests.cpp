// The movers: the figure following the finger, the fade-in before anything can touch, the launch enemy's straight
// course, and the contacts between enemies, keys and bars.
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"
#include "Tests/HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Lumora::Testing {
namespace {

using Engine::Vector3;
using State = FingertipEscapeGameState;
using Type = FingertipEscapeEnemyType;

class FingertipEscapeMoverTest : public FingertipEscapeTest {
protected:
    // Sends only the start of a touch, at a fixed screen point. A test that enters another scene
    // afterwards has to end the touch itself.
    void TouchAt(Engine::Vector2 screen) {
        Rt().GetInput().InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Began, screen);
    }
};

TEST_F(FingertipEscapeMoverTest, TheFigureStopsCloseToARestingFingerInsteadOfTremblingAroundIt) {
    Enter("FingertipEscape");
    StartPlaying();
    const Vector3 finger{2.0f, 3.0f, 0.0f};
    TouchAt(ScreenPointOf(finger));
    // The finger is about 3.6 units from the middle. At the starting speed of 5 the figure needs
    // roughly 0.7 s, so 1.5 s leaves time to settle.
    RunFor(1.5);
    const Vector3 settled = Game().GetPosition();
    EXPECT_LT(Vector3::Distance(settled, finger), FingertipEscapeCharactor::kPlayerStopDistance);
    for (int i = 0; i < 20; ++i) {
        Step();
        // Exact equality on purpose: even a tiny movement back and forth around the finger would
        // fail here.
        ASSERT_EQ(Game().GetPosition(), settled);
    }
}

TEST_F(FingertipEscapeMoverTest, AFingerBeyondTheEdgeDrawsTheFigureOnlyToTheEdge) {
    struct Case {
        const char* name;
        Engine::Vector2 screen;
        float cornerX, cornerY;  // in units of W and H
    };
    const Case cases[] = {
        {"above left", {-400.0f, 2600.0f}, -1.0f, 1.0f},
        {"below right", {1500.0f, -300.0f}, 1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter("FingertipEscape");
        StartPlaying();
        TouchAt(c.screen);
        const Vector3 corner{c.cornerX * Half().x, c.cornerY * Half().y, 0.0f};
        // At 0.02 s a frame this is 3 s, which ends before the first bars spawn at 4 s. So the
        // figure can keep its collider on without the run being cut short.
        for (int i = 0; i < 150; ++i) {
            Step();
            const Vector3 p = Game().GetPosition();
            // Checked on every frame, since a figure that overshoots the edge and returns would
            // pass a check at the end.
            ASSERT_LE(std::abs(p.x), Half().x);
            ASSERT_LE(std::abs(p.y), Half().y);
        }
        EXPECT_LT(Vector3::Distance(Game().GetPosition(), corner), FingertipEscapeCharactor::kPlayerStopDistance);
        // Lifts the finger and steps once so that the touch does not carry over into the next
        // case's scene.
        Rt().GetInput().InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Ended, c.screen);
        Step();
    }
}

TEST_F(FingertipEscapeMoverTest, NothingTouchesAnEnemyWhileItFadesIn) {
    Enter("FingertipEscape");
    StartPlaying();
    MakePlayerUntouchable();
    // An enemy that has just begun to fade in, at a moment when no bar is about to pass the figure and no other enemy
    // could reach it during the fade.
    FingertipEscapeCharactor* enemy = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Cleared on every frame; otherwise an enemy found earlier, by now further into its
            // fade or past it, would be accepted once things are quiet.
            enemy = nullptr;
            const Vector3 me = Game().GetPosition();
            bool quiet = !BarsCross(me, 2.0f);
            for (FingertipEscapeCharactor* e : EnemiesInPlay()) {
                if (e->IsFading() && e->FadeTime() < 0.05f) enemy = e;
                // At level 1 a launched enemy covers 1.5 units a second, so one 5 units away needs
                // more than 3 s to arrive.
                quiet = quiet && (!e->IsCanMove() || Vector3::Distance(PositionOf(e->GetGameObject()), me) > 5.0f);
            }
            return enemy != nullptr && quiet;
        },
        300.0));
    // It fades in right where the figure stands; the figure stays and can be touched from now on.
    const Vector3 at = Game().GetPosition();
    // The enemy is placed while the figure's collider is still off, and the pointer is set on the
    // figure's own position so that it stays there.
    enemy->GetTransform()->SetPosition(at);
    PointAt(at);
    MakePlayerUntouchable(false);
    const size_t wokenBefore = Heard("EnemyActive");
    // Below any real alpha, so that a first reading of 0 still counts as rising.
    float lastAlpha = -1.0f;
    while (enemy->IsFading()) {
        Step();
        ASSERT_EQ(Game().CurrentState(), State::Playing);
        ASSERT_EQ(PositionOf(enemy->GetGameObject()), at);
        // The step that ends the fade also turns the collider on, so the checks below, which hold
        // only during the fade, must not run on that frame.
        if (!enemy->IsFading()) break;
        ASSERT_FALSE(enemy->GetComponent<Engine::Collider2D>()->Enabled());
        const float alpha = enemy->GetComponent<Engine::SpriteRenderer>()->Color().a;
        ASSERT_GT(alpha, lastAlpha);
        lastAlpha = alpha;
    }
    EXPECT_TRUE(enemy->IsCanMove());
    EXPECT_TRUE(enemy->GetComponent<Engine::Collider2D>()->Enabled());
    EXPECT_EQ(enemy->GetTransform()->LocalScale(), Vector3::one);
    // More than before, not exactly one more, which leaves room for another enemy waking during
    // the same fade.
    EXPECT_GT(Heard("EnemyActive"), wokenBefore);
    // Now it hurts.
    ASSERT_TRUE(RunUntil([&] { return Game().CurrentState() == State::GameOver; }, 0.2));
}

TEST_F(FingertipEscapeMoverTest, ALaunchedEnemyKeepsItsCourseAndGoesBackToThePoolOneBarLengthBeyondTheEdge) {
    Enter("FingertipEscape");
    StartPlaying();
    MakePlayerUntouchable();
    // The first launched enemy that starts to fly: aimed at the figure, or out of a ring at its angle.
    FingertipEscapeCharactor* enemy = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Reads the list directly, because EnemiesInPlay would add the chaser, which does not
            // fly a straight course.
            for (const auto& h : Game().EnemyExistsList()) {
                if (FingertipEscapeCharactor* e = Mover(h); e && e->IsCanMove()) enemy = e;
            }
            return enemy != nullptr;
        },
        120.0));
    // The search stops on the first frame on which an enemy can move, so the figure is still close
    // to where it was when the course was set.
    const Vector3 start = enemy->StartPosition();
    const bool aimed = enemy->EnemyType() == Type::Launch;
    const Vector3 course = aimed ? enemy->LauchDirection() : enemy->LauchTargetAngle();
    EXPECT_NEAR(course.Magnitude(), 1.0f, 1e-4f);
    if (aimed) {
        // At where the figure was when it woke up.
        const Vector3 aim = FingertipEscapeCharactor::DirectionTo(start, Game().GetPosition());
        // Both vectors have length 1, so the dot product is the cosine of the angle between them.
        // A tolerance of 0.02 allows about 11 degrees.
        EXPECT_NEAR(Vector3::Dot(course, aim), 1.0f, 0.02f);
    } else {
        EXPECT_EQ(enemy->EnemyType(), Type::LauchByAngle);
        const float radians = enemy->angle * 3.14159265f / 180.0f;
        // The angle turns counterclockwise from straight up: 0 gives (0, 1) and 90 gives (-1, 0).
        EXPECT_NEAR(course.x, -std::sin(radians), 1e-4f);
        EXPECT_NEAR(course.y, std::cos(radians), 1e-4f);
    }

    // The figure runs off elsewhere; the enemy flies on along the same line, past the old aim.
    PointAt({-Half().x, -Half().y, 0.0f});
    Vector3 last = start;
    int frames = 0;
    // The frame cap makes an enemy that never leaves fail the check after the loop instead of
    // hanging the test.
    while (enemy->GetGameObject()->ActiveSelf() && frames++ < 5000) {
        // Taken before the step, so after the loop it holds the position from just before the
        // frame that put the enemy away.
        last = PositionOf(enemy->GetGameObject());
        Step();
        const Vector3 along = PositionOf(enemy->GetGameObject()) - start;
        if (enemy->GetGameObject()->ActiveSelf()) {
            // With a course of length 1, the cross product is the distance from the line. The
            // tolerance grows with the way flown to absorb rounding: 9 units out it is 0.01.
            ASSERT_LT(Vector3::Cross(along, course).Magnitude(), 1e-3f * (1.0f + along.Magnitude()));
        }
    }
    ASSERT_FALSE(enemy->GetGameObject()->ActiveSelf());
    const float w = Half().x + Game().ObstacleLen, h = Half().y + Game().ObstacleLen;
    const Vector3 out = PositionOf(enemy->GetGameObject());
    // This and the next check fix the moment of leaving: the enemy is past the limit now and was
    // still within it one frame earlier.
    EXPECT_TRUE(std::abs(out.x) > w || std::abs(out.y) > h);
    EXPECT_TRUE(std::abs(last.x) <= w && std::abs(last.y) <= h);
    int pooled = 0;
    // Counts the entries instead of stopping at the first, so that an enemy put back twice would
    // show up as 2.
    for (const auto& h2 : Game().EnemyPoolList()) pooled += h2.Get() == enemy->GetGameObject();
    EXPECT_EQ(pooled, 1);
    for (const auto& h2 : Game().EnemyExistsList()) EXPECT_NE(h2.Get(), enemy->GetGameObject());
}

TEST_F(FingertipEscapeMoverTest, AKeyThatABarSweepsOverDisappearsWithoutPoints) {
    Enter("FingertipEscape");
    StartPlaying();
    MakePlayerUntouchable();
    FingertipEscapeCharactor* key = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (FingertipEscapeCharactor* k : KeysInPlay()) {
                if (!k->IsFading()) key = k;
            }
            return key && !Game().ObstacleExistsList().empty();
        },
        20.0));
    // Just ahead of the first bar of a pair, in its way.
    const FingertipEscapeObstacle* bar = Game().ObstacleExistsList().front().First.Get();
    // Normalizing keeps the distance at 1.5 units whatever the bar's speed. At the level 1 speed
    // of 2 the bar's centre covers that in 0.75 s, well inside the 3 s allowed below.
    const Vector3 ahead = bar->Speed.Normalized() * 1.5f;
    key->GetTransform()->SetPosition(PositionOf(bar->GetGameObject()) + ahead);
    const size_t effects = static_cast<size_t>(Game().EffectParent()->GetTransform()->ChildCount());
    ASSERT_TRUE(RunUntil([&] { return !key->GetGameObject()->ActiveSelf(); }, 3.0));
    EXPECT_EQ(Game().Score(), 0);
    EXPECT_EQ(Heard("KeyLost"), 1u);
    EXPECT_EQ(Heard("KeyGet"), 0u);
    EXPECT_EQ(static_cast<size_t>(Game().EffectParent()->GetTransform()->ChildCount()), effects + 1);
    // The key was the last one put away, so it sits at the end of the pool.
    EXPECT_EQ(Game().KeyPoolList().back().Get(), key->GetGameObject());
}

TEST_F(FingertipEscapeMoverTest, ALaunchEnemyKnocksOutTheChaserWhichComesBackAtALaterSpawn) {
    Enter("FingertipEscape");
    StartPlaying();
    MakePlayerUntouchable();
    FingertipEscapeCharactor* launch = nullptr;
    auto chaserAwake = [&] {
        const Engine::GameObject* f = Game().EnemyFollow();
        return f && f->ActiveSelf() && f->GetComponent<FingertipEscapeCharactor>()->IsCanMove();
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            // Cleared on every frame, so that the launched enemy found is one that can move at the
            // same moment as the chaser.
            launch = nullptr;
            for (const auto& h : Game().EnemyExistsList()) {
                if (FingertipEscapeCharactor* e = Mover(h); e && e->IsCanMove()) launch = e;
            }
            return launch && chaserAwake();
        },
        200.0));
    Engine::GameObject* chaser = Game().EnemyFollow();
    EXPECT_EQ(chaser->GetComponent<FingertipEscapeCharactor>()->EnemyType(), Type::Follow);
    const size_t hits = Heard("Hit");

    // Puts one on top of the other instead of waiting for their paths to cross. The figure's
    // collider is off, so it takes no part in the contact.
    launch->GetTransform()->SetPosition(PositionOf(chaser));
    ASSERT_TRUE(RunUntil([&] { return !chaser->ActiveSelf(); }, 0.2));
    // Two movers meet, yet the hit is heard only once.
    EXPECT_EQ(Heard("Hit"), hits + 1);
    EXPECT_EQ(Game().CurrentState(), State::Playing);
    // Hidden, not pooled and not gone; the same object comes back at a later enemy spawn.
    EXPECT_EQ(Game().EnemyFollow(), chaser);
    for (const auto& h : Game().EnemyPoolList()) EXPECT_NE(h.Get(), chaser);
    ASSERT_TRUE(RunUntil([&] { return chaser->ActiveSelf(); }, 200.0));
    EXPECT_EQ(Game().EnemyFollow(), chaser);
    // RunUntil looks after every frame, so the chaser is seen as soon as it is active again, when
    // its fade has only begun.
    EXPECT_TRUE(chaser->GetComponent<FingertipEscapeCharactor>()->IsFading());
}

}  // namespace
}  // namespace Lumora::Testing
