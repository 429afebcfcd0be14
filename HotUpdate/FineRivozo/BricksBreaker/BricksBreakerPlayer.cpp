/*
 * Drives the paddle during play: it follows the pointer between the side walls, fires laser
 * volleys and applies the pick-ups that touch it. A trigger contact only sets a flag, a scale or a
 * speed; Update then notices the change on a later frame, counts the bonus down and undoes it. The
 * manager singleton supplies the play state, the walls and the main ball, and the ball is cached
 * here, so RefreshMainBall has to run once that ball exists. ResetPlayer brings the paddle back to
 * the place and scale recorded in Awake.
 */
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerPlayer.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerBall.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerGameManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

bool Contains(const std::string& name, std::string_view word) {
    return name.find(word) != std::string::npos;
}

// Scales are compared with a small tolerance because exact equality is fragile for floats that
// pass through a transform.
bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-4f;
}

}  // namespace

// Records the place and scale that ResetPlayer goes back to, so the paddle must be placed and
// scaled before this runs. The mouse position is stored too, so that a resting mouse does not
// count as a move on the first frame.
void BricksBreakerPlayer::Awake() {
    _originPos = GetTransform()->Position();
    _originScale = GetTransform()->LocalScale();
    boxCollider = GetComponent<Engine::BoxCollider2D>();
    _audio = GetComponent<Engine::AudioSource>();
    _targetX = _originPos.x;
    _lastMouse = Engine::Vector2{Engine::Input::MousePosition().x, Engine::Input::MousePosition().y};
}

void BricksBreakerPlayer::Start() {
    ResolveShotParent();
}

// Returns the cached holder, or else looks for it under the manager and creates it if it is not
// there. Without a manager the result is null and nothing is cached, so a later call from
// FireVolley tries again.
Engine::GameObject* BricksBreakerPlayer::ResolveShotParent() {
    if (Engine::GameObject* parent = _parent.Get()) return parent;
    BricksBreakerGameManager* manager = BricksBreakerGameManager::Instance.Get();
    if (!manager) return nullptr;
    Engine::Transform* holder = manager->GetTransform();
    Engine::Transform* found = holder->Find(kLaserParentName);
    Engine::GameObject* parent = found ? found->GetGameObject() : Engine::GameObject::Create(kLaserParentName, holder);
    _parent = parent;
    return parent;
}

// Returns a separate list, so callers can destroy shots while looping over it. Shots already
// marked for destruction are left out, and the list is empty until the holder has been resolved.
std::vector<Engine::GameObject*> BricksBreakerPlayer::Shots() const {
    std::vector<Engine::GameObject*> shots;
    if (Engine::GameObject* parent = _parent.Get()) {
        for (Engine::Transform* child : parent->GetTransform()->Children()) {
            if (!child->GetGameObject()->IsDestroyPending()) shots.push_back(child->GetGameObject());
        }
    }
    return shots;
}

Engine::SpriteRenderer* BricksBreakerPlayer::Renderer() const {
    return GetComponent<Engine::SpriteRenderer>();
}

// The box size is local, so it is multiplied by the world scale: 0.5 * 4.0 * 0.35 = 0.7 units for
// the normal paddle. Without a box a local width of 1 is assumed.
float BricksBreakerPlayer::HalfWidth() const {
    const Engine::BoxCollider2D* box = boxCollider.Get();
    const float width = box ? box->Size().x : 1.0f;
    return 0.5f * width * std::fabs(GetTransform()->LossyScale().x);
}

void BricksBreakerPlayer::ResetPlayer() {
    Engine::Transform* t = GetTransform();
    t->SetPosition(_originPos);
    t->SetLocalScale(_originScale);
    _targetX = _originPos.x;
    // With no target the paddle stays at its origin until the pointer moves or presses again.
    _hasTarget = false;
    RefreshMainBall();
    LaserOff();
    for (Engine::GameObject* shot : Shots()) Engine::Destroy(shot);
    nextlaunch = 0.0f;
    // A countdown left running would cut the next bonus short, since CountRestores does not
    // restart one that is pending.
    _widthRestoreLeft = -1.0f;
    _ballRestoreLeft = -1.0f;
}

// The two handles are taken from the manager at this call and do not follow it afterwards, so call
// this again whenever MainBall is replaced. Both become null when there is no main ball.
void BricksBreakerPlayer::RefreshMainBall() {
    BricksBreakerGameManager* manager = BricksBreakerGameManager::Instance.Get();
    BricksBreakerBall* main = manager ? manager->MainBall.Get() : nullptr;
    big = main ? main->GetTransform() : nullptr;
    balls = main ? main->Body() : nullptr;
}

// Clearing the count gives the next laser pick-up its full 20 volleys, and a nextlaunch of zero
// lets the first of them fire at once.
void BricksBreakerPlayer::LaserOff() {
    flag = false;
    _singleCreateBallCount = 0;
    nextlaunch = 0.0f;
    if (Engine::AudioSource* audio = _audio.Get()) audio->Stop();
}

void BricksBreakerPlayer::Update() {
    BricksBreakerGameManager* manager = BricksBreakerGameManager::Instance.Get();
    if (!manager || !manager->IsPlaying()) return;

    if (Engine::GameObject* top = manager->top.Get()) {
        const float topY = top->GetTransform()->Position().y;
        // Shots are triggers and pass through the top wall, so they are removed by height once
        // their centre is above the wall's centre.
        for (Engine::GameObject* shot : Shots()) {
            if (shot->GetTransform()->Position().y > topY) Engine::Destroy(shot);
        }
    }
    CountRestores(Engine::Time::DeltaTime());
    // Firing comes before FollowPointer, so a volley leaves from where the paddle stood at the end
    // of the previous frame.
    if (flag && Engine::Time::GameTime() >= nextlaunch) FireVolley();
    FollowPointer();
}

void BricksBreakerPlayer::CountRestores(float dt) {
    const float width = GetTransform()->LocalScale().x;
    // The scale itself is the signal that a bonus is active. A countdown starts only when none is
    // pending, so a second pick-up does not extend it: expand at 0 s and shrink at 5 s still
    // return to normal at about 8 s.
    if ((Near(width, _shrinkSize) || Near(width, _bigSize)) && !IsWidthRestorePending()) {
        _widthRestoreLeft = kRestoreSeconds;
    }
    if (IsWidthRestorePending()) {
        _widthRestoreLeft -= dt;
        if (_widthRestoreLeft <= 0.0f) {
            _widthRestoreLeft = -1.0f;
            SetWidth(_normalSize);
        }
    }

    Engine::Transform* mainBall = big.Get();
    if (mainBall && Near(mainBall->LocalScale().x, kBigBallScale) && !IsBallRestorePending()) {
        _ballRestoreLeft = kRestoreSeconds;
    }
    if (IsBallRestorePending()) {
        _ballRestoreLeft -= dt;
        if (_ballRestoreLeft <= 0.0f) {
            _ballRestoreLeft = -1.0f;
            // The countdown ends even if the main ball has gone; only the scale change needs it.
            if (mainBall) {
                mainBall->SetLocalScale({BricksBreakerBall::kScale, BricksBreakerBall::kScale, 1.0f});
            }
        }
    }
}

// Fires one shot on either side of the paddle's centre: at x = 1.0 they start at 1.5 and 0.5. The
// volley is counted even when the template or the holder is missing, so the laser still runs out.
// Twenty volleys 0.2 s apart last at least 3.8 s from first to last.
void BricksBreakerPlayer::FireVolley() {
    nextlaunch = Engine::Time::GameTime() + kVolleySeconds;
    Engine::GameObject* shotTemplate = laser.Get();
    Engine::GameObject* parent = ResolveShotParent();
    if (shotTemplate && parent) {
        const float x = GetTransform()->Position().x;
        for (float dx : {kLaserOffsetX, -kLaserOffsetX}) {
            Engine::GameObject* shot = Engine::Instantiate(*shotTemplate, parent->GetTransform());
            shot->SetActive(true);
            const Engine::Vector2 at{x + dx, kLaserY};
            if (auto* body = shot->GetComponent<Engine::Rigidbody2D>()) {
                body->SetPosition(at);
                body->SetVelocity({0.0f, kLaserSpeed});
            } else {
                shot->GetTransform()->SetPosition(Engine::ToVector3(at));
            }
        }
    }
    if (Engine::AudioSource* audio = _audio.Get()) audio->Play();
    if (++_singleCreateBallCount >= kMaxVolleys) LaserOff();
}

void BricksBreakerPlayer::FollowPointer() {
    const Engine::Vector3 mouse3 = Engine::Input::MousePosition();
    const Engine::Vector2 mouse{mouse3.x, mouse3.y};
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera) {
        // A touch takes priority over the mouse. The mouse counts only when it has moved or its
        // button is held; otherwise its old position would pull the paddle back after a finger is
        // lifted.
        if (Engine::Input::TouchCount() > 0) {
            const Engine::Vector2 p = Engine::Input::Primary().position;
            _targetX = camera->ScreenToWorldPoint({p.x, p.y, 10.0f}).x;
            _hasTarget = true;
        } else if (mouse != _lastMouse || Engine::Input::GetMouseButton(0)) {
            _targetX = camera->ScreenToWorldPoint({mouse.x, mouse.y, 10.0f}).x;
            _hasTarget = true;
        }
    }
    _lastMouse = mouse;
    if (!_hasTarget) return;

    BricksBreakerGameManager* manager = BricksBreakerGameManager::Instance.Get();
    Engine::GameObject* leftWall = manager ? manager->left.Get() : nullptr;
    Engine::GameObject* rightWall = manager ? manager->right.Get() : nullptr;
    float x = _targetX;
    if (leftWall && rightWall) {
        const float h = HalfWidth();
        const float safe = manager->SafeDisToBorder();
        const float low = leftWall->GetTransform()->Position().x + h + safe;
        const float high = rightWall->GetTransform()->Position().x - h - safe;
        // std::clamp needs low <= high. When the paddle and its margins are wider than the field,
        // it is centred between the walls instead.
        x = low <= high ? std::clamp(x, low, high) : 0.5f * (low + high);
    }
    Engine::Vector3 p = GetTransform()->Position();
    p.x = x;
    GetTransform()->SetPosition(p);
}

void BricksBreakerPlayer::SetWidth(float width) {
    Engine::Vector3 scale = GetTransform()->LocalScale();
    scale.x = width;
    GetTransform()->SetLocalScale(scale);
}

// Keeps the ball's direction and replaces its speed: a velocity of (3, 4) at speed 7 becomes (4.2,
// 5.6).
void BricksBreakerPlayer::ChangeMainBallSpeed(int speed) {
    _speed = speed;
    if (Engine::Rigidbody2D* body = balls.Get()) {
        body->SetVelocity(body->Velocity().Normalized() * static_cast<float>(speed));
    }
}

void BricksBreakerPlayer::OnTriggerEnter2D(Engine::Collider2D& other) {
    BricksBreakerGameManager* manager = BricksBreakerGameManager::Instance.Get();
    if (!manager || !manager->IsPlaying()) return;
    Engine::GameObject* item = other.GetGameObject();
    // The kind of pick-up is read from the object's name. Searching for a word inside it, not
    // comparing the whole name, still matches a copy whose name has gained a suffix.
    const std::string& name = item->Name();
    if (Contains(name, "bottom")) {
        if (manager->BallCount-- <= 1) manager->ChangeState(BricksBreakerGameState::GameOver);
    } else if (Contains(name, "ballsbrick")) {
        Engine::Destroy(item);
        Engine::GameObject* parent = manager->ballParent.Get();
        if (Engine::GameObject* extra = ball.Get(); extra && parent) {
            if (BricksBreakerBall* created = BricksBreakerBall::Create(*extra, parent->GetTransform(), false)) {
                // Over the paddle, at the height balls start from.
                if (Engine::Rigidbody2D* body = created->Body()) {
                    body->SetPosition({GetTransform()->Position().x, created->OriginPosition().y});
                }
            }
        }
        ++manager->BallCount;
    } else if (Contains(name, "laserbrick")) {
        Engine::Destroy(item);
        // Taking this while the laser is already firing does not reset the volley count.
        flag = true;
    } else if (Contains(name, "fastbrick")) {
        Engine::Destroy(item);
        ChangeMainBallSpeed(kFastSpeed);
    } else if (Contains(name, "slowbrick")) {
        Engine::Destroy(item);
        ChangeMainBallSpeed(kSlowSpeed);
    } else if (Contains(name, "death")) {
        Engine::Destroy(item);
        manager->ChangeState(BricksBreakerGameState::GameOver);
        manager->ResetGame(1, false);
    } else if (Contains(name, "expand")) {
        Engine::Destroy(item);
        // Only the scale changes here; CountRestores sees the new width in the next Update and
        // starts the countdown. The shrink and big-ball branches work the same way.
        SetWidth(_bigSize);
    } else if (Contains(name, "shrink")) {
        Engine::Destroy(item);
        SetWidth(_shrinkSize);
    } else if (Contains(name, "bigball")) {
        Engine::Destroy(item);
        if (Engine::Transform* mainBall = big.Get()) mainBall->SetLocalScale({kBigBallScale, kBigBallScale, 1.0f});
    }
}
