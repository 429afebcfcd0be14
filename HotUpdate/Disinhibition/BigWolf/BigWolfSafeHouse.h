#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"

class BigWolfGameManager;
class BigWolfVirtualJoystick;

namespace Engine {
class Animator;
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace Engine

// The safe house: once the pig ("Player") is inside, the cannon and the fire button show, the joystick turns the
// barrel and the button fires at most one bullet a second.
class BigWolfSafeHouse : public Engine::Component {
public:
    static constexpr const char* kName = "SafeHouse";
    // How fast the barrel follows the stick: this fraction of the way per second.
    static constexpr float kTurnRate = 10.0f;

    Engine::Handle<Engine::GameObject> CannonObj, ButtonFireBullet, Bullet;
    Engine::Handle<BigWolfVirtualJoystick> virtualJoystick;
    Engine::Handle<Engine::Transform> Cannon;
    Engine::Handle<Engine::Animator> HouseAnimator;
    Engine::Handle<Engine::SpriteRenderer> Sprite;
    Engine::Handle<BigWolfGameManager> Manager;
    float fireRate = 1.0f;
    float lastFire = 0.0f;
    Engine::Vector2 joystickVector;
    // The way the barrel points, degrees from +x; the barrel's own rotation is 90 less (it is drawn pointing up).
    float currentAngle = 90.0f;
    bool inSafeHouse = false;

    void FireBullet();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};
