/*
 * Plays real runs and checks the ball, the track and what the ball meets: landing, steering, lane
 * bounds, colour balls, gates, coins and the jump arc. Most tests start a run, wait until steering
 * is allowed, then place something ahead and look at score, state and objects. Contacts are made
 * in two ways: by letting the ball drive into the object under physics, or by calling its trigger
 * handler directly, which needs no frame. The player ball's object name is its current colour tag,
 * and that name decides which balls it collects and which kill it.
 */
#include "Engine/Core/Input.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_BallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CameraController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ObjectPooling.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ScoreManager.h"
#include "Tests/HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {
namespace {

using Engine::Vector3;

class QuorrelPlayTest : public QuorrelTest {
protected:
    // Needs a running game: before the start there is no player ball to dereference.
    static Engine::Rigidbody& Body() { return *Ball()->GetGameObject()->GetComponent<Engine::Rigidbody>(); }
    static float X() { return Body().Position().x; }
    // The ball put back at x and given a step to settle there.
    void PutAt(float x) {
        // Height and distance are kept, so only the lane position changes. The step is also where
        // the lane bounds and the turn flags catch up with the new x.
        const Vector3 p = Body().Position();
        Body().SetPosition({x, p.y, p.z});
        Step();
    }
    // One horizontal swipe of `dx` pixels within one frame, then two frames.
    void Swipe(float dx) {
        // The whole travel lies in the single Moved event, so the game sees all of `dx` as the
        // movement of one frame. The height stays at 900, which keeps the swipe purely horizontal.
        auto& input = Rt().GetInput();
        input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Began, {540.0f, 900.0f});
        Step();
        input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Moved, {540.0f + dx, 900.0f});
        Step();
        input.InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Ended, {540.0f + dx, 900.0f});
        Step();
    }
    // A colour ball of the pool put `ahead` units in front of the player's ball, in its lane.
    static Engine::GameObject* BallAhead(const std::string& tag, float ahead, bool swinging = false) {
        // The pool must have a ball of this tag to give. It is made kinematic so that forces don't
        // carry it off, and a trigger only if its tag equals the player ball's name: a matching
        // ball is passed through, another one is hit as a solid.
        Engine::GameObject* ball = Quorrel_ObjectPooling::SharedInstance.Get()->GetPooledObjectByTag(tag);
        ball->SetActive(true);
        auto* body = ball->GetComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetPosition(Body().Position() + Vector3{0.0f, 0.0f, ahead});
        ball->GetComponent<Engine::Collider>()->SetIsTrigger(tag == Ball()->GetGameObject()->Name());
        ball->GetComponent<Quorrel_BallController>()->move = swinging;
        return ball;
    }
    // Calls the handler at once, whatever the distance, so its effects can be read on the next
    // line without running a frame.
    static void Touch(Engine::GameObject* other) { Ball()->OnTriggerEnter(*other->GetComponent<Engine::Collider>()); }
    // ASSERT needs a function returning void, and it leaves only this helper: a test that calls it
    // goes on after a failure here.
    void Steering() {
        EnterAndStart();
        ASSERT_TRUE(WaitForSteering());
    }
};

TEST_F(QuorrelPlayTest, TheBallLandsOnTheFirstPieceAndIsDrivenDownTheTrackWithTheCameraBehind) {
    EnterAndStart();
    ASSERT_NE(Ball(), nullptr);
    EXPECT_EQ(Ball()->GetGameObject()->Name(), "Color3");
    // The drive begins at the landing, so this waits for the landing itself and not for a guessed
    // time.
    ASSERT_TRUE(Rt().RunUntil([] { return Ball()->move; }, 100));
    Quorrel_PlayerBallController* ball = Ball();
    EXPECT_TRUE(ball->isCollision);
    EXPECT_FALSE(ball->start) << "steering comes half a second after the landing";
    EXPECT_FLOAT_EQ(ball->limitDistance, 25.0f);
    EXPECT_EQ(Engine::Physics::Gravity(), (Vector3{0.0f, -100.0f, 0.0f}));
    EXPECT_EQ(ball->velocity, (Vector3{0.0f, 0.0f, 200.0f}));
    ASSERT_TRUE(WaitForSteering());
    const float z0 = ball->GetTransform()->Position().z;
    RunFor(1.0);
    const float z1 = ball->GetTransform()->Position().z;
    // One second at 200 units per second, with 5 units of slack for the frames. The track object
    // follows the ball's z, and the camera keeps its original offset from the track.
    EXPECT_NEAR(z1 - z0, 200.0f, 5.0f);
    EXPECT_NEAR(Track().GetTransform()->Position().z, z1, 1e-3f);
    EXPECT_FLOAT_EQ(Game().speed, 200.0f);
    const auto* camera = Engine::Camera::Main()->GetGameObject()->GetComponent<Quorrel_CameraController>();
    EXPECT_EQ(camera->GetTransform()->Position(), Track().GetTransform()->Position() + camera->originalDistance);
}

TEST_F(QuorrelPlayTest, ASwipePushesTheBallByItsHorizontalTravelUpTo150Pixels) {
    EnterAndStart();
    ASSERT_TRUE(Rt().RunUntil([] { return Ball()->move; }, 100));
    const float before = X();
    // Sent after the landing but before `start` is set, so x must not change at all.
    Swipe(150.0f);
    EXPECT_FLOAT_EQ(X(), before) << "no steering in the first half second after the landing";

    ASSERT_TRUE(WaitForSteering());
    // Measures one swipe from the lane centre, so the bounds don't cut the push short and the
    // results can be compared.
    auto moved = [&](float dx) {
        PutAt(0.0f);
        const float from = X();
        Swipe(dx);
        return X() - from;
    };
    const float full = moved(150.0f);
    EXPECT_GT(full, 5.0f);
    // Travel is cut off at 150 pixels, so 400 pushes no further than 150. Below that it is
    // proportional: 50 pixels give a third.
    EXPECT_FLOAT_EQ(moved(400.0f), full);
    EXPECT_NEAR(moved(50.0f), full / 3.0f, 0.05f);
    EXPECT_FLOAT_EQ(moved(-150.0f), -full);

    // On the left bound the turn to that side is switched off, so a full swipe left has no effect.
    PutAt(-25.0f);
    EXPECT_FALSE(Ball()->leftTurn);
    Swipe(-150.0f);
    EXPECT_FLOAT_EQ(X(), -25.0f);
}

TEST_F(QuorrelPlayTest, TheBallStaysBetweenTheAsymmetricLaneBounds) {
    Steering();
    // The lane runs from -25 to 20. Values outside come back to the nearer bound, 40 to 20 and -40
    // to -25, while 19 and -24 stay as they are.
    for (const auto& [x, kept] : {std::pair{40.0f, 20.0f}, {-40.0f, -25.0f}, {19.0f, 19.0f}, {-24.0f, -24.0f}}) {
        SCOPED_TRACE(x);
        PutAt(x);
        Step();
        EXPECT_FLOAT_EQ(X(), kept);
    }
    // Standing exactly on the bound already blocks the turn; back in the centre both sides are
    // free again.
    PutAt(20.0f);
    EXPECT_FALSE(Ball()->rightTurn);
    PutAt(0.0f);
    EXPECT_TRUE(Ball()->rightTurn);
    EXPECT_TRUE(Ball()->leftTurn);
}

TEST_F(QuorrelPlayTest, BallsOfItsColourScoreOneOrFourWhenSwingingAndAnyOtherColourKills) {
    struct Case {
        const char* tag;
        bool swinging;
        int points;
    };
    // Zero points marks the deadly case. Each round starts a fresh scene, which is why the score
    // is compared without a reading beforehand.
    for (const Case c : {Case{"Color3", false, 1}, Case{"Color3", true, 4}, Case{"Color1", false, 0}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.swinging ? " swinging" : ""));
        Steering();
        const size_t scored = Heard("score");
        int deaths = 0;
        const int listener = Quorrel_PlayerController::PlayerDied.Add([&] { ++deaths; });
        Engine::GameObject* other = BallAhead(c.tag, 30.0f, c.swinging);
        // The ball covers 30 units in 0.15 s at 200 per second, so 0.3 s leaves room for the
        // contact and its results.
        RunFor(0.3);
        Quorrel_PlayerController::PlayerDied.Remove(listener);
        const bool dies = c.points == 0;
        EXPECT_EQ(Quorrel_ScoreManager::Instance.Get()->Score, c.points);
        EXPECT_EQ(Heard("score") - scored, dies ? 0u : 1u);
        EXPECT_EQ(other->ActiveSelf(), dies) << "a collected ball goes back to the pool";
        EXPECT_EQ(State(), dies ? Quorrel_GameState::GameOver : Quorrel_GameState::Playing);
        EXPECT_EQ(deaths, dies ? 1 : 0);
        if (dies) {
            EXPECT_TRUE(Ball()->die);
            EXPECT_EQ(Ball()->GetTransform()->LocalScale(), Vector3::zero);
            EXPECT_FALSE(other->GetComponent<Engine::Collider>()->IsTrigger());
        } else {
            const Engine::Transform* popup = Ball()->GetTransform()->Find("AddScore(Clone)");
            ASSERT_NE(popup, nullptr);
            const auto* text = popup->Find("Text")->GetGameObject()->GetComponent<Engine::TextMesh>();
            EXPECT_EQ(text->Text, "+" + std::to_string(c.points));
            EXPECT_FALSE(other->GetComponent<Quorrel_BallController>()->move);
            // It rises and fades for 1.5 s on the ball, then goes.
            EXPECT_GT(text->Color.a, 0.5f);
            EXPECT_LT(text->Color.a, 1.0f);
            // A handle, because the popup is destroyed during the run below and a plain pointer
            // could not be asked whether it still exists.
            const Engine::Handle<Engine::GameObject> shown(popup->GetGameObject());
            RunFor(1.4);
            EXPECT_FALSE(shown.Alive());
        }
    }
}

TEST_F(QuorrelPlayTest, ANeighbourOfTheBallJustCollectedDoesNotKillAndADeathEndsTheRunOnce) {
    Steering();
    Engine::GameObject* mine = BallAhead("Color3", 8000.0f);
    Touch(mine);
    const float z = Ball()->coordinatesScore;
    // No frame runs between placing and touching, so the ball has not moved and the two values
    // match exactly.
    EXPECT_EQ(z, Body().Position().z + 8000.0f);
    // Wrong colour, but at the same z as the ball just collected, and that spares the player.
    Engine::GameObject* neighbour = BallAhead("Color2", 8000.0f);
    Touch(neighbour);
    EXPECT_FALSE(Ball()->die);

    int deaths = 0;
    const int listener = Quorrel_PlayerController::PlayerDied.Add([&] { ++deaths; });
    const int games = Quorrel_GameManager::GameCount();
    // A thousand units beyond the collected ball, so it is no neighbour and kills. The second
    // wrong ball and the direct Die() come after the death and must add neither an event nor a
    // game.
    Engine::GameObject* wrong = BallAhead("Color2", 9000.0f);
    Touch(wrong);
    Touch(BallAhead("Color1", 9000.0f));
    Track().Die();
    Quorrel_PlayerController::PlayerDied.Remove(listener);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Quorrel_GameManager::GameCount(), games + 1);
}

TEST_F(QuorrelPlayTest, AGateRecoloursTheBallAndRaisesItsSpeedFivePercentBoundedAtTheGateAfterTheLimit) {
    Steering();
    Engine::GameObject* toColor1 = Track().ChangeTag[0].Get();
    // Each gate multiplies by 1.05, starting from 200. The limit is tested on the speed before the
    // raise: 295.491 is still below 300 and becomes 310.266, and only the next gate brings that
    // down to 300, where it stays.
    const float speeds[] = {210.0f,   220.5f,   231.525f, 243.101f, 255.256f, 268.019f,
                            281.420f, 295.491f, 310.266f, 300.0f,   300.0f};
    for (size_t i = 0; i < std::size(speeds); ++i) {
        SCOPED_TRACE(i);
        // The flag must be back before the next gate can count; the 0.3 s at the end of each round
        // lets the arc finish.
        ASSERT_TRUE(Ball()->collision);
        Touch(toColor1);
        EXPECT_NEAR(Ball()->speed, speeds[i], 0.01f);
        // Over the arc of this gate, another gate changes nothing.
        Touch(Track().ChangeTag[1].Get());
        EXPECT_NEAR(Ball()->speed, speeds[i], 0.01f);
        EXPECT_EQ(Ball()->GetGameObject()->Name(), "Color1");
        RunFor(0.3);
    }
    EXPECT_EQ(Ball()->velocity, (Vector3{0.0f, 0.0f, 300.0f}));
    EXPECT_TRUE(Ball()->isCollision) << "a gate never takes the drive away";
    const Engine::Color color1 = Game().color1;
    EXPECT_EQ(Ball()->rendererObject.Get()->SharedMaterial()->Color(), color1);
    EXPECT_EQ(Ball()->trailRender.Get()->StartColor, color1);
    EXPECT_EQ(Ball()->trailRender.Get()->EndColor, (Engine::Color{color1.r, color1.g, color1.b, 0.0f}));

    // The new colour is collected, the old one kills.
    const int score = Quorrel_ScoreManager::Instance.Get()->Score;
    Touch(BallAhead("Color1", 8000.0f));
    EXPECT_EQ(Quorrel_ScoreManager::Instance.Get()->Score, score + 1);
    EXPECT_FALSE(Ball()->die);
    Touch(BallAhead("Color3", 9000.0f));
    EXPECT_TRUE(Ball()->die);
}

TEST_F(QuorrelPlayTest, ACoinTouchedAddsOneCoinOnceAndIsLiftedAwayIntoTheCoinManager) {
    Steering();
    Quorrel_CoinManager& coins = *Quorrel_CoinManager::Instance.Get();
    const int before = coins.Coins();
    const size_t heard = Heard("coin");
    // Lane 0, 30 ahead of the ball (a coin stands 70 beyond the piece it is placed on).
    Engine::Random::PushScripted(0);
    // Takes off the 70 that CreateCoin adds, which leaves the coin 30 ahead of the ball, about
    // 0.15 s away.
    Track().CreateCoin({0.0f, 0.0f, Body().Position().z + 30.0f - 70.0f});
    Engine::GameObject* coin = nullptr;
    for (auto* c : Engine::FindObjectsOfType<Quorrel_CoinController>()) coin = c->GetGameObject();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetTransform()->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(
        coin->GetComponentInChildren<Engine::MeshRenderer>()->SharedMaterial()->GetFloat("_CamColorDistModifier"),
        100.0f);
    ASSERT_TRUE(Rt().RunUntil([&] { return coins.Coins() != before; }, 30));
    EXPECT_EQ(coins.Coins(), before + 1);
    EXPECT_EQ(Engine::Prefs::GetInt(Quorrel_CoinManager::kCoinsKey), before + 1);
    EXPECT_EQ(Heard("coin") - heard, 1u);
    EXPECT_NE(Ball()->GetTransform()->Find("AddCoin(Clone)"), nullptr);
    EXPECT_TRUE(coin->GetComponent<Quorrel_CoinController>()->stop);
    // It rises 10 in 1/8 s, then is hidden at the origin under the coin manager, behind the ball and out of view:
    // a passed coin is removed.
    const Engine::Handle<Engine::GameObject> picked(coin);
    const float y = coin->GetTransform()->Position().y;
    RunFrames(3);
    // Three frames of 0.02 s are 0.06 s of the 0.125 s lift, so the coin has risen about 4.8.
    EXPECT_NEAR(coin->GetTransform()->Position().y - y, 10.0f * 3.0f * 0.02f / 0.125f, 1.0f);
    RunFor(0.2);
    // Either end is accepted, destroyed or hidden, so the handle is asked first and the object
    // only if it is alive.
    EXPECT_TRUE(!picked.Alive() || !picked.Get()->ActiveSelf());
    EXPECT_EQ(coins.Coins(), before + 1);
}

TEST_F(QuorrelPlayTest, TheJumpArcRisesFifteenAndComesBackWithFlatEnds) {
    struct Case {
        float u, height;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.25f, 7.5f}, Case{0.5f, 15.0f}, Case{0.75f, 7.5f}, Case{1.0f, 0.0f}}) {
        EXPECT_NEAR(Quorrel_PlayerBallController::ArcAt(c.u), c.height, 1e-4f) << c.u;
    }
    // A straight rise to 15 at the middle would already give 0.3 here. The bound of 0.02 is what
    // tells a smooth start from a ramp.
    EXPECT_NEAR(Quorrel_PlayerBallController::ArcAt(0.01f), 0.0f, 0.02f) << "flat at the start";
}

}  // namespace
}  // namespace Lumora::Testing
