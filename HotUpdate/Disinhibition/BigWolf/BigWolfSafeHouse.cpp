/*
 * Turns the game from steering to shooting. The first contact with the object named "Player" sets
 * inSafeHouse, which is not cleared again; the game manager reads it before it lets wolves in.
 * From then on Update swings the barrel after the joystick, and FireBullet sends copies of the
 * bullet template the way the barrel points.
 */
#include "HotUpdate/Disinhibition/BigWolf/BigWolfSafeHouse.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfGameManager.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfPigPlay.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfVirtualJoystick.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void BigWolfSafeHouse::Start() {
    fireRate = 1.0f;
    // Set one interval back, so the first shot need not wait: started at 5 s, lastFire is 4 and
    // the wait of 1 s is already over.
    lastFire = Engine::Time::GameTime() - fireRate;
    if (Engine::SpriteRenderer* r = Sprite.Get()) r->SetColor(CourseGame::RedOrBlue());
}

void BigWolfSafeHouse::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (inSafeHouse || other.GetGameObject()->Name() != "Player") return;
    BigWolfGameManager* manager = Manager.Get();
    BigWolfPigPlay* pig = manager ? manager->SheepPlay.Get() : nullptr;
    // The pig and the cannon share one joystick; with its component off the pig no longer moves
    // when the stick aims.
    if (pig) pig->SetEnabled(false);
    if (Engine::GameObject* cannon = CannonObj.Get()) cannon->SetActive(true);
    if (Engine::GameObject* button = ButtonFireBullet.Get()) button->SetActive(true);
    inSafeHouse = true;
    if (manager) manager->PlayClip(manager->ClipEnter);
    other.GetGameObject()->GetTransform()->SetPosition({0.0f, -0.5f, -0.2f});
    if (Engine::Animator* animator = HouseAnimator.Get()) animator->SetEnabled(true);
    if (pig) pig->SetRunning(false);
}

void BigWolfSafeHouse::Update() {
    if (!inSafeHouse) return;
    Engine::Transform* barrel = Cannon.Get();
    if (!barrel) return;
    const BigWolfVirtualJoystick* joystick = virtualJoystick.Get();
    joystickVector = joystick ? joystick->InputVector() : Engine::Vector2{};
    if (joystickVector.x == 0.0f && joystickVector.y == 0.0f) {
        // At rest the barrel stays as it points: the angle read back from it, the 90 its drawing adds put back.
        currentAngle = barrel->LocalEulerAngles().z + 90.0f;
        return;
    }
    const float target = std::atan2(joystickVector.y, joystickVector.x) * 180.0f / std::numbers::pi_v<float>;
    // LerpAngle takes the shorter way round. In a frame of 0.02 s the barrel covers 0.2 of the
    // gap, from 90 towards 0 as far as 72; the clamp keeps a frame longer than 0.1 s from
    // overshooting.
    currentAngle =
        Engine::Mathf::LerpAngle(currentAngle, target, std::clamp(Engine::Time::DeltaTime() * kTurnRate, 0.0f, 1.0f));
    barrel->SetLocalEulerAngles({0.0f, 0.0f, currentAngle - 90.0f});
}

void BigWolfSafeHouse::FireBullet() {
    const float now = Engine::Time::GameTime();
    if (now - lastFire < fireRate) return;
    const Engine::GameObject* original = Bullet.Get();
    const Engine::Transform* barrel = Cannon.Get();
    if (!original || !barrel) return;
    // Noted only once the template and the barrel are found, so a call that fires nothing does not
    // start the wait.
    lastFire = now;
    Engine::GameObject* bullet = Engine::Instantiate(*original, nullptr);
    // A bullet glides along its own up, so the barrel's rotation is what sets its course.
    bullet->GetTransform()->SetPositionAndRotation(barrel->Position(), barrel->Rotation());
    bullet->SetActive(true);
    if (BigWolfGameManager* manager = Manager.Get()) manager->PlayClip(manager->ClipFireSound);
}
