/*
 * Moves the pig with the joystick and keeps it in view. Start works out the movement area once,
 * from the main camera and the sprite's size. Update then applies the stick without looking at the
 * limits, and LateUpdate pulls the position back inside after it. RandomEdgePoint draws on the
 * same area, so it gives useful points only once Start has run.
 */
#include "HotUpdate/Disinhibition/BigWolf/BigWolfPigPlay.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfVirtualJoystick.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"

#include <algorithm>

void BigWolfPigPlay::Start() {
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        const Engine::Vector3 low = camera->ViewportToWorldPoint({0.0f, 0.0f, camera->NearClipPlane});
        const Engine::Vector3 high = camera->ViewportToWorldPoint({1.0f, 1.0f, camera->NearClipPlane});
        leftBound = low.x;
        bottomBound = low.y;
        rightBound = high.x;
        topBound = high.y;
    }
    // Without a sprite a figure of 1 by 1 is assumed.
    Engine::Vector2 half{0.5f, 0.5f};
    if (Engine::SpriteRenderer* r = Sprite.Get(); r && r->Sprite()) {
        const Engine::Vector2 size = r->Sprite()->WorldSize();
        const Engine::Vector3 scale = r->GetTransform()->LossyScale();
        half = {size.x * scale.x / 2.0f, size.y * scale.y / 2.0f};
    }
    // The area is for the pig's centre: with the top of the view at 6 and a pig 1 high, maxY is
    // 5.5 and its edge just meets the border.
    minX = leftBound + half.x;
    maxX = rightBound - half.x;
    minY = bottomBound + half.y;
    maxY = topBound - half.y;
    if (Engine::SpriteRenderer* r = Sprite.Get()) r->SetColor(CourseGame::RedOrBlue());
    SetRunning(true);
}

Engine::Vector3 BigWolfPigPlay::RandomEdgePoint() const {
    // The draw gives 0 to 3, and 3 falls to the default, the right edge. Each side is equally
    // likely whatever its length.
    switch (Engine::Random::RangeExclusive(0, 4)) {
        case 0:
            return {Engine::Random::Range(minX, maxX), minY, 0.0f};
        case 1:
            return {Engine::Random::Range(minX, maxX), maxY, 0.0f};
        case 2:
            return {minX, Engine::Random::Range(minY, maxY), 0.0f};
        default:
            return {maxX, Engine::Random::Range(minY, maxY), 0.0f};
    }
}

void BigWolfPigPlay::SetRunning(bool running) {
    if (Engine::Animator* animator = PigAnimator.Get()) animator->SetBool(kRunFlag, running);
}

void BigWolfPigPlay::Update() {
    const BigWolfVirtualJoystick* joystick = VirtualJoystick.Get();
    FlyingDirection = joystick ? joystick->InputVector() : Engine::Vector2{};
    if (FlyingDirection.x == 0.0f && FlyingDirection.y == 0.0f) return;
    // The stick's length scales the speed: at _speed 3, half stick gives 1.5 units a second.
    _cangePos = Engine::Vector3{FlyingDirection.x, FlyingDirection.y, 0.0f} * (Engine::Time::DeltaTime() * _speed);
    Engine::Transform* t = GetTransform();
    t->SetPosition(t->Position() + _cangePos);
}

void BigWolfPigPlay::LateUpdate() {
    Engine::Transform* t = GetTransform();
    const Engine::Vector3 p = t->Position();
    // std::clamp needs its upper limit no lower than its lower one. In a view narrower than the
    // pig maxX falls below minX, and the inner max then pins the pig at minX.
    const Engine::Vector3 kept{std::clamp(p.x, minX, std::max(minX, maxX)), std::clamp(p.y, minY, std::max(minY, maxY)),
                               p.z};
    if (kept.x != p.x || kept.y != p.y) t->SetPosition(kept);
}
