/*
 * Turns the primary pointer's state into at most one event per Poll. _pressed carries the drag
 * from call to call, and _world keeps the last converted point for World().
 */
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseColliderDrag.h"

#include "Engine/Core/Input.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/Camera.h"

bool CourseColliderDrag::ReadWorld() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return false;
    const Engine::Vector2 p = Engine::Input::Primary().position;
    _world = camera->ScreenToWorldPoint({p.x, p.y, 0.0f});
    _world.z = 0.0f;
    return true;
}

CourseColliderDrag::Event CourseColliderDrag::Poll(const Engine::Collider2D* collider, bool accepts) {
    const Engine::PointerState& pointer = Engine::Input::Primary();
    if (!_pressed) {
        // ReadWorld has to succeed before the overlap test, which uses the point it stores.
        if (!pointer.down || !accepts || !collider || !ReadWorld()) return Event::None;
        if (!collider->OverlapPoint({_world.x, _world.y})) return Event::None;
        _pressed = true;
        return Event::Press;
    }
    // Testing `held` as well ends the drag even when the frame with `up` was not polled. Release
    // is reported without a camera too, with the earlier point kept.
    if (pointer.up || !pointer.held) {
        _pressed = false;
        ReadWorld();
        return Event::Release;
    }
    return ReadWorld() ? Event::Drag : Event::None;
}
