/*
 * Moves one ball and answers its contacts. Awake must run before anything else uses the ball,
 * because it fetches the body and the start position that Create, Launch and PutBack work with.
 * Contacts are told apart by words in the other object's name; hits and losses are reported to the
 * game manager, while the paddle and flat side contacts set a new velocity from the ball's own
 * speed. When the main ball is destroyed, it passes its role to another ball under the same
 * parent.
 */
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerBall.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Collision2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeNameTest.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSceneChoice.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerGameManager.h"
#include "Scripts/Tools/UtilityTool.h"

#include <cmath>
#include <string_view>

namespace {

bool Contains(const std::string& name, std::string_view word) {
    return name.find(word) != std::string::npos;
}

const ArcadeSceneChoice<Engine::Vector2>& Origins() {
    static const ArcadeSceneChoice<Engine::Vector2> origins(
        {{ArcadeNameTest::Equals, "PickingPeach", Engine::Vector2{0.0f, -2.6f}}}, Engine::Vector2{0.0f, -2.72f});
    return origins;
}

// With y at least 1 and x at most 2 either way, the path leans no more than about 63 degrees from
// the vertical, and the vector is never zero before it is normalised.
Engine::Vector2 RandomUpward() {
    const float x = Engine::Random::Range(-2.0f, 2.0f);
    const float y = Engine::Random::Range(1.0f, 4.0f);
    return Engine::Vector2{x, y}.Normalized();
}

}  // namespace

Engine::Vector2 BricksBreakerBall::OriginPositionOf(const std::string& sceneName) {
    return Origins().Pick(sceneName);
}

// Returns null when the template carries no ball component. The copy is activated before anything
// is read from it, since the start position and the body come from Awake.
BricksBreakerBall* BricksBreakerBall::Create(const Engine::GameObject& templateObject, Engine::Transform* parent,
                                             bool isMain, const Engine::Vector2* position) {
    Engine::GameObject* go = Engine::Instantiate(templateObject, parent);
    // Templates may be kept hidden; the copy's creation step runs here at the latest.
    go->SetActive(true);
    auto* ball = go->GetComponent<BricksBreakerBall>();
    if (!ball) return nullptr;
    ball->isMainGame = isMain;
    const Engine::Vector2 at = position ? *position : ball->_originPosition;
    if (Engine::Rigidbody2D* body = ball->Body()) {
        body->SetPosition(at);
    } else {
        go->GetTransform()->SetPosition(Engine::ToVector3(at));
    }
    // A main ball gets no velocity here; it waits for Launch.
    if (!isMain) ball->SetVelocity(RandomUpward() * static_cast<float>(kSpeed));
    return ball;
}

void BricksBreakerBall::Awake() {
    _speed = kSpeed;
    _originPosition = OriginPositionOf(UtilityTool::ScenesUtility::GetActiveScene());
    // A copy made from a template still holds the template's handles.
    _body = GetComponent<Engine::Rigidbody2D>();
    _audio = GetComponent<Engine::AudioSource>();
}

// Only the ball the manager holds as main passes the role on. With no other ball left, the
// manager's handle runs empty and EnsureMainBallExists finds or creates a replacement.
void BricksBreakerBall::OnDestroy() {
    if (!isMainGame) return;
    BricksBreakerGameManager* manager = BricksBreakerGameManager::Instance.Get();
    if (!manager || manager->MainBall.Get() != this) return;
    Engine::GameObject* parent = manager->ballParent.Get();
    if (!parent) return;
    for (Engine::Transform* child : parent->GetTransform()->Children()) {
        Engine::GameObject* go = child->GetGameObject();
        auto* other = go->GetComponent<BricksBreakerBall>();
        // Balls already marked for destruction are passed over, or the role would go to one that
        // disappears in the same frame.
        if (!other || other == this || go->IsDestroyPending()) continue;
        other->isMainGame = true;
        manager->SetMainBall(other);
        return;
    }
}

void BricksBreakerBall::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    BricksBreakerGameManager* manager = BricksBreakerGameManager::Instance.Get();
    // Outside Playing contacts change nothing, so a ball touching something behind a panel neither
    // scores nor ends the game.
    if (!manager || !manager->IsPlaying()) return;
    Engine::GameObject* other = collision.GetGameObject();
    if (!other) return;
    const std::string& name = other->Name();
    if (Contains(name, "Player")) {
        PlaySound();
        BounceOffPaddle(*other);
    } else if (Contains(name, "bridge")) {
        manager->SetScore(1000, true);
        ++manager->BreakBricks;
        Engine::Destroy(other);
    } else if (Contains(name, "brick")) {
        PlaySound();
        manager->SetBallCount();
        // The top wall and contacts with a vertical speed of 0.05 or more keep their bounce; among
        // these only the bottom wall needs an answer.
        Engine::Destroy(other);
    } else if (Contains(name, "top") || std::fabs(Velocity().y) >= kMinVerticalSpeed) {
        if (Contains(name, "bottom")) manager->BallReachedBottom(*this);
    } else {
        TipSteeper();
    }
}

Engine::Rigidbody2D* BricksBreakerBall::Body() const {
    return _body.Get();
}

Engine::SpriteRenderer* BricksBreakerBall::Renderer() const {
    return GetComponent<Engine::SpriteRenderer>();
}

// Zero without a body, so callers need no test of their own.
Engine::Vector2 BricksBreakerBall::Velocity() const {
    const Engine::Rigidbody2D* body = Body();
    return body ? body->Velocity() : Engine::Vector2::zero;
}

void BricksBreakerBall::SetVelocity(Engine::Vector2 velocity) {
    if (Engine::Rigidbody2D* body = Body()) body->SetVelocity(velocity);
}

// Uses the ball's current speed, not the constant, so a value given to SetSpeed beforehand takes
// effect here.
void BricksBreakerBall::Launch() {
    SetVelocity(RandomUpward() * static_cast<float>(_speed));
}

// Leaves the speed setting as it is; ResetMainBallForLaunch is what sets it back to 5.
void BricksBreakerBall::PutBack() {
    GetTransform()->SetLocalScale({kScale, kScale, 1.0f});
    SetVelocity(Engine::Vector2::zero);
    if (Engine::Rigidbody2D* body = Body()) {
        body->SetPosition(_originPosition);
    } else {
        GetTransform()->SetPosition(Engine::ToVector3(_originPosition));
    }
}

void BricksBreakerBall::PlaySound() {
    if (Engine::AudioSource* audio = _audio.Get()) audio->Play();
}

void BricksBreakerBall::StopSound() {
    if (Engine::AudioSource* audio = _audio.Get()) audio->Stop();
}

void BricksBreakerBall::BounceOffPaddle(const Engine::GameObject& paddle) {
    // The collider's own width, not its scaled one: a wider or narrower paddle sends the ball off at the same
    // angles for the same offset.
    float half = 0.5f;
    if (const auto* box = paddle.GetComponent<Engine::BoxCollider2D>()) half = 0.5f * box->Size().x;
    if (half <= 0.0f) half = 0.5f;
    const float dx = GetTransform()->Position().x - paddle.GetTransform()->Position().x;
    // The sideways part is twice the offset over the half width. With a width of 2 and a hit 0.5
    // right of the centre this is (1, 1), so the ball leaves at 45 degrees with about 3.54 on each
    // axis at speed 5; a hit in the centre sends it straight up.
    const Engine::Vector2 direction = Engine::Vector2{2.0f * dx / half, 1.0f}.Normalized();
    SetVelocity(direction * static_cast<float>(_speed));
}

void BricksBreakerBall::TipSteeper() {
    float y = 1.0f;
    if (Engine::Random::RangeExclusive(0, 2) == 0) y = -Engine::Random::Range(1.0f, 4.0f);
    const Engine::Vector2 direction = Engine::Vector2{Velocity().x, y}.Normalized();
    SetVelocity(direction * static_cast<float>(_speed));
}
