#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeEnemyType.h"

#include <cstdint>
#include <string>

namespace Engine {
class Collider2D;
}

class FingertipEscapeGameManager;

// Drives one player, enemy or key of fingertip escape, told apart by the object's name when it was created
// ("Player", "Enemy", "Key") and, for enemies, by the enemy type. Every object but the player fades in each time it
// is shown and cannot touch anything until the fade has ended; enemies only start moving then. Everything moves only
// while the manager is playing, so the settings panel freezes the screen, fades included.
class FingertipEscapeCharactor : public Engine::Component {
public:
    // What an object's name makes of it; a mover is never a bar, but it tells bars apart by their names.
    enum class Kind : uint8_t { Other, Player, Enemy, Key, Obstacle };

    static constexpr float kDefaultSpeedMultiplier = 0.3f;
    static constexpr float kDefaultCanMoveTime = 1.2f;
    // The player holds still when the finger is this close, so it does not tremble around a resting finger.
    static constexpr float kPlayerStopDistance = 0.2f;
    // Directions shorter than this count as no direction.
    static constexpr float kMinDirection = 0.00001f;

    // The ring angle in degrees (LauchByAngle enemies fly along the up vector turned by it).
    float angle = 0.0f;
    // The scale the figure fades in to: its template's.
    Engine::Vector2 originLocalScale{1.0f, 1.0f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    Kind GetKind() const { return _kind; }
    bool IsPlayer() const { return _kind == Kind::Player; }
    bool IsEnemy() const { return _kind == Kind::Enemy; }
    bool IsKey() const { return _kind == Kind::Key; }
    FingertipEscapeEnemyType EnemyType() const { return _enemyType; }
    void SetEnemyType(FingertipEscapeEnemyType type) { _enemyType = type; }
    bool IsCanMove() const { return _isCanMove; }
    bool IsFading() const { return _fading; }
    float FadeTime() const { return _fadeTime; }
    float MoveSpeed() const { return _speed; }
    float SpeedMultiplier() const { return _speedMultiplier; }
    Engine::Vector3 LauchDirection() const { return _LauchDirection; }
    Engine::Vector3 LauchTargetAngle() const { return _lauchTargetAngle; }
    Engine::Vector3 StartPosition() const { return _startPosition; }
    Engine::Vector3 TargetPosition() const { return _targetPosition; }
    const std::string& CreatedName() const { return _name; }

    // The kind an object's name stands for.
    static Kind KindOfName(const std::string& name);
    // `to - from` as a unit vector, or zero when shorter than kMinDirection.
    static Engine::Vector3 DirectionTo(Engine::Vector3 from, Engine::Vector3 to);

private:
    void Move(FingertipEscapeGameManager& manager, float dt);
    void MovePlayer(FingertipEscapeGameManager& manager, float dt);
    void ApplyFade(float t);
    void FinishFade(FingertipEscapeGameManager* manager);
    void SetColliderOn(bool on);

    std::string _name;
    Kind _kind = Kind::Other;
    float _speed = 0.0f;
    float _speedMultiplier = kDefaultSpeedMultiplier;
    Engine::Vector3 _targetPosition;
    Engine::Vector3 _lastPosition;
    Engine::Vector3 _startPosition;
    Engine::Vector3 _LauchDirection;
    Engine::Vector3 _lauchTargetAngle;
    FingertipEscapeEnemyType _enemyType = FingertipEscapeEnemyType::None;
    bool _isCanMove = false;
    float _isCanMoveTime = kDefaultCanMoveTime;

    // The fade-in, stepped by Update: elapsed time and the frame it began in (its first step runs when shown).
    bool _fading = false;
    float _fadeTime = 0.0f;
    int64_t _fadeStartFrame = -1;
};
