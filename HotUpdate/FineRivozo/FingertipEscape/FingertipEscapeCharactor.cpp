/*
 * Runs the life of a moving figure from being shown to being hidden. OnEnable takes the manager's
 * current speed and starts the fade with the collider off; Update moves the figure and steps the
 * fade, and FinishFade turns the collider on and fixes an enemy's flight directions.
 * OnTriggerEnter2D then settles contacts by the kinds of both objects and reports to the manager,
 * which owns the score, the state and the pools. The manager is looked up through its Instance at
 * each entry point, and play stands still without it.
 */
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeGameManager.h"

#include <algorithm>

namespace {

bool Contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

bool IsLaunched(FingertipEscapeEnemyType type) {
    return type == FingertipEscapeEnemyType::Launch || type == FingertipEscapeEnemyType::LauchByAngle;
}

}  // namespace

// The first match wins, so the order matters for a name holding two of the words: "EnemyKey" would
// be an enemy.
FingertipEscapeCharactor::Kind FingertipEscapeCharactor::KindOfName(const std::string& name) {
    if (Contains(name, "Player")) return Kind::Player;
    if (Contains(name, "Enemy")) return Kind::Enemy;
    if (Contains(name, "Key")) return Kind::Key;
    if (Contains(name, "Obstacle")) return Kind::Obstacle;
    return Kind::Other;
}

Engine::Vector3 FingertipEscapeCharactor::DirectionTo(Engine::Vector3 from, Engine::Vector3 to) {
    const Engine::Vector3 d = to - from;
    const float length = d.Magnitude();
    // The length test also keeps two equal points from causing a division by zero.
    return length < kMinDirection ? Engine::Vector3::zero : d / length;
}

void FingertipEscapeCharactor::Awake() {
    _name = Name();
    // The kind is fixed here, so a later rename does not change how this object behaves. Trigger
    // contacts, by contrast, read the other object's current name.
    _kind = KindOfName(_name);
    _isCanMoveTime = kDefaultCanMoveTime;
    _speedMultiplier = kDefaultSpeedMultiplier;
}

void FingertipEscapeCharactor::OnEnable() {
    FingertipEscapeGameManager* manager = FingertipEscapeGameManager::Instance.Get();
    // The speed is a copy taken each time the object is shown; a level-up during its life reaches
    // it only when it is hidden and shown again.
    _speed = manager ? manager->Speed : 0.0f;
    _isCanMove = false;
    _lastPosition = GetTransform()->Position();
    if (!IsPlayer()) {
        SetColliderOn(false);
        _fading = true;
        _fadeTime = 0.0f;
        _fadeStartFrame = Engine::Time::FrameCount();
        ApplyFade(_fadeTime);
        // Update skips the fade in the frame it began, so that frame's time is counted here.
        if (manager && manager->IsPlaying()) _fadeTime += Engine::Time::DeltaTime();
    }
    // With a manager speed of 3 and the default multiplier of 0.3, an enemy travels 0.9 units per
    // second.
    if (IsEnemy()) _speed *= _speedMultiplier;
}

void FingertipEscapeCharactor::OnDisable() {
    _fading = false;
}

void FingertipEscapeCharactor::Update() {
    FingertipEscapeGameManager* manager = FingertipEscapeGameManager::Instance.Get();
    // Outside play the whole screen stands still, fade-ins included.
    if (!manager || !manager->IsPlaying()) return;
    const float dt = Engine::Time::DeltaTime();
    if (!IsEnemy() || _isCanMove) Move(*manager, dt);
    // The fade's first step ran when the object was shown; it goes on from the next frame, after the move (an
    // enemy that becomes able to move this frame starts moving next frame).
    if (!_fading || Engine::Time::FrameCount() == _fadeStartFrame) return;
    if (_fadeTime < _isCanMoveTime) {
        ApplyFade(_fadeTime);
        _fadeTime += dt;
    } else {
        FinishFade(manager);
    }
}

void FingertipEscapeCharactor::Move(FingertipEscapeGameManager& manager, float dt) {
    Engine::Transform* t = GetTransform();
    switch (_kind) {
        case Kind::Player:
            MovePlayer(manager, dt);
            return;
        case Kind::Enemy:
            break;
        default:
            return;
    }
    Engine::Vector3 step;
    switch (_enemyType) {
        case FingertipEscapeEnemyType::Follow:
            // A chaser takes a new direction every frame, while the launched types reuse the one
            // FinishFade stored.
            step = DirectionTo(t->Position(), manager.GetPosition());
            break;
        case FingertipEscapeEnemyType::Launch:
            step = _LauchDirection;
            break;
        case FingertipEscapeEnemyType::LauchByAngle:
            step = _lauchTargetAngle;
            break;
        case FingertipEscapeEnemyType::None:
            return;
    }
    t->SetPosition(t->Position() + step * (_speed * dt));
    _lastPosition = t->Position();
    // A chaser heads for the player, who is kept on the screen, so only launched enemies need the
    // range test. It comes last because it may hide and pool this object.
    if (IsLaunched(_enemyType)) manager.CalculateRangeToReturn(0, GetGameObject());
}

void FingertipEscapeCharactor::MovePlayer(FingertipEscapeGameManager& manager, float dt) {
    Engine::Vector2 pointer;
    if (Engine::Input::TouchCount() > 0) {
        pointer = Engine::Input::GetTouch(0).position;
    } else {
        const Engine::Vector3 mouse = Engine::Input::MousePosition();
        pointer = {mouse.x, mouse.y};
    }
    const Engine::Vector2 half = manager.ScreenToWorldSizeDiv2;
    Engine::Vector3 target = manager.ScreenToWorld(pointer);
    // A finger beyond the screen's edge still steers, but only as far as the edge.
    target.x = std::clamp(target.x, -half.x, half.x);
    target.y = std::clamp(target.y, -half.y, half.y);
    target.z = 0.0f;
    _targetPosition = target;
    if (Engine::Vector3::Distance(target, _lastPosition) < kPlayerStopDistance) return;
    Engine::Transform* t = GetTransform();
    // The step is not shortened to the distance left. At speed 6 and 1/60 s it is 0.1, less than
    // the stop distance of 0.2, so it cannot pass the target.
    t->SetPosition(t->Position() + DirectionTo(t->Position(), target) * (_speed * dt));
    _lastPosition = t->Position();
}

void FingertipEscapeCharactor::ApplyFade(float t) {
    // One fraction drives both transparency and scale: 0.3 s of 1.2 s gives 0.25, a quarter opaque
    // at a quarter of the size. A zero duration counts as finished and avoids the division.
    const float k = _isCanMoveTime > 0.0f ? t / _isCanMoveTime : 1.0f;
    if (auto* renderer = GetComponent<Engine::SpriteRenderer>()) {
        Engine::Color c = renderer->Color();
        c.a = k;
        renderer->SetColor(c);
    }
    GetTransform()->SetLocalScale({originLocalScale.x * k, originLocalScale.y * k, 1.0f});
}

void FingertipEscapeCharactor::FinishFade(FingertipEscapeGameManager* manager) {
    _fading = false;
    SetColliderOn(true);
    // Whole again: the last fade step stopped a frame short of full.
    ApplyFade(_isCanMoveTime);
    if (!IsEnemy()) return;
    _isCanMove = true;
    if (manager) manager->PlayAudio(FingertipEscapeGameManager::kClipEnemyActive);
    _startPosition = GetTransform()->Position();
    // The aim is taken once, at the end of the fade, so a player who moves afterwards can dodge.
    // Both directions are computed whatever the type, and Move picks the one it needs.
    _LauchDirection = DirectionTo(_startPosition, manager ? manager->GetPosition() : Engine::Vector3::zero);
    _lauchTargetAngle = Engine::Quaternion::Euler(0.0f, 0.0f, angle) * Engine::Vector3::up;
}

void FingertipEscapeCharactor::SetColliderOn(bool on) {
    if (auto* collider = GetComponent<Engine::Collider2D>()) collider->SetEnabled(on);
}

void FingertipEscapeCharactor::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::GameObject* go = other.GetGameObject();
    FingertipEscapeGameManager* manager = FingertipEscapeGameManager::Instance.Get();
    // Something pooled or hidden earlier in the same step no longer counts.
    if (!go || !go->ActiveInHierarchy() || !manager) return;
    const Kind otherKind = KindOfName(go->Name());
    switch (_kind) {
        case Kind::Player:
            if (otherKind == Kind::Enemy || otherKind == Kind::Obstacle) {
                manager->PlayAudio(FingertipEscapeGameManager::kClipHit);
                manager->ChangeState(FingertipEscapeGameState::GameOver);
                // This has to follow ChangeState: entering GameOver resets the game, which shows
                // the player again, and hiding it earlier would be undone.
                GetGameObject()->SetActive(false);
            } else if (otherKind == Kind::Key) {
                manager->PlayAudio(FingertipEscapeGameManager::kClipKeyGet);
                manager->PlayEffect(go->GetTransform()->Position());
                manager->ReturnKeyPool(go);
                manager->SetScore(manager->AddScore, true);
            }
            return;
        case Kind::Enemy:
            // Only the chaser is removed; the launched enemy flies on. The chaser is hidden rather
            // than pooled, as the manager keeps one and shows it again later.
            if (_enemyType == FingertipEscapeEnemyType::Follow && otherKind == Kind::Enemy) {
                const auto* hitter = go->GetComponent<FingertipEscapeCharactor>();
                if (hitter && IsLaunched(hitter->EnemyType())) {
                    manager->PlayAudio(FingertipEscapeGameManager::kClipHit);
                    manager->PlayEffect(GetTransform()->Position());
                    GetGameObject()->SetActive(false);
                }
            }
            return;
        case Kind::Key:
            // Contact with the player is left to the player's own branch, so a collected key is
            // scored and pooled once.
            if (otherKind == Kind::Obstacle || otherKind == Kind::Enemy) {
                manager->PlayAudio(FingertipEscapeGameManager::kClipKeyLost);
                manager->PlayEffect(GetTransform()->Position());
                manager->ReturnKeyPool(GetGameObject());
            }
            return;
        case Kind::Obstacle:
        case Kind::Other:
            return;
    }
}
