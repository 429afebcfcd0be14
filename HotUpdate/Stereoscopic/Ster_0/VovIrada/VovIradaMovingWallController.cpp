/*
 * Slides a wall sideways between two limits with one endless routine. Move tosses a coin for the
 * first direction, and both directions share Swinging, with the limits swapped and the sign
 * turned. Each leg interpolates between two fixed points, so frame times do not add up to drift.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaMovingWallController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"

#include <utility>

// Points the copy at its own renderer, since Width must measure the copy.
void VovIradaMovingWallController::OnCloned(const Engine::CloneMap& map) {
    render = map.Remap(render);
}

void VovIradaMovingWallController::Move(Engine::Vector3 limitLeft, Engine::Vector3 limitRight, float speed) {
    if (!render.Alive()) {
        render = Engine::Handle<Engine::MeshRenderer>(GetGameObject()->GetComponent<Engine::MeshRenderer>());
    }
    if (VovIradaPathDecorations::FirstChoice()) {
        StartCoroutine(MoveRightFirst(limitLeft, limitRight, speed));
    } else {
        StartCoroutine(MoveLeftFirst(limitLeft, limitRight, speed));
    }
}

float VovIradaMovingWallController::Width() const {
    const Engine::MeshRenderer* renderer = render.Get();
    return renderer ? renderer->WorldBounds().Size().x : 0.0f;
}

// Only x changes. From x 0 to a limit at -10 with width 4 and sign -1, the centre stops at -8 and
// the left side at -10.
Engine::Vector3 VovIradaMovingWallController::LegEnd(Engine::Vector3 start, Engine::Vector3 limit, float sign) const {
    return start + Engine::Vector3{sign * (Engine::Vector3::Distance(start, limit) - Width() / 2.0f), 0.0f, 0.0f};
}

Engine::Routine VovIradaMovingWallController::Swinging(Engine::Vector3 first, Engine::Vector3 other, float sign,
                                                       float speed) {
    Engine::Vector3 start = GetTransform()->Position();
    // The time comes from the full distance to the limit: 20 units at speed 10 take 2 seconds. A
    // speed of zero or less gives no length, so each leg is done in one frame.
    const float legTime = speed > 0.0f ? Engine::Vector3::Distance(start, first) / speed : 0.0f;
    Engine::Vector3 from = start;
    Engine::Vector3 to = LegEnd(start, first, sign);
    // Legs: the first, then out toward the other limit and back, again and again.
    for (int leg = 0;; ++leg) {
        float t = 0.0f;
        do {
            t += Engine::Time::DeltaTime();
            GetTransform()->SetPosition(from + (to - from) * VovIradaPathDecorations::Share(t, legTime));
            co_await Engine::NextFrame();
        } while (t < legTime);
        // Even legs end at the first limit, so the way out is worked out again from the position
        // reached; odd legs end at the other limit and simply retrace their path.
        if (leg % 2 == 0) {
            start = GetTransform()->Position();
            from = start;
            to = LegEnd(start, other, -sign);
        } else {
            std::swap(from, to);
        }
    }
}

Engine::Routine VovIradaMovingWallController::MoveLeftFirst(Engine::Vector3 limitLeft, Engine::Vector3 limitRight,
                                                            float speed) {
    return Swinging(limitLeft, limitRight, -1.0f, speed);
}

Engine::Routine VovIradaMovingWallController::MoveRightFirst(Engine::Vector3 limitLeft, Engine::Vector3 limitRight,
                                                             float speed) {
    return Swinging(limitRight, limitLeft, 1.0f, speed);
}
