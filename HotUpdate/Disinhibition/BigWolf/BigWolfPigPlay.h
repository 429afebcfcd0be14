#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"

class BigWolfGameManager;
class BigWolfVirtualJoystick;

namespace Engine {
class Animator;
class SpriteRenderer;
}  // namespace Engine

// The pig: moves with the joystick at `_speed` world units a second at full stick, kept inside the view less half its
// size; painted red or blue by a fair coin.
class BigWolfPigPlay : public Engine::Component {
public:
    static constexpr const char* kRunFlag = "isrun";

    Engine::Handle<BigWolfVirtualJoystick> VirtualJoystick;
    Engine::Handle<Engine::SpriteRenderer> Sprite;
    Engine::Handle<Engine::Animator> PigAnimator;
    Engine::Handle<BigWolfGameManager> Manager;
    Engine::Vector2 FlyingDirection;
    Engine::Vector3 _cangePos;
    float _speed = 3.0f;
    float leftBound = 0.0f, rightBound = 0.0f, bottomBound = 0.0f, topBound = 0.0f;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;

    // The movement area's edge point of one of four cases drawn with equal chance, z 0.
    Engine::Vector3 RandomEdgePoint() const;
    void SetRunning(bool running);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
};
