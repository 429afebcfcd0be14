/*
 * Rolls a row of boxes back and forth by turning them about a lower edge a little at a time. One
 * endless routine, started whenever the object is enabled, has DoRotate take pivots and step
 * angle, calls Turn once a frame and closes the roll with EndRoll. Pivots, axis and step angle are
 * shared fields, so only one roll can be under way.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaRollingBoxsPathController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest multiple of `unit`; under the default rounding mode ties go to the even
// multiple, so 2.5 with unit 1 gives 2 and 3.5 gives 4.
float RoundHalfEven(float value, float unit) {
    return std::nearbyint(value / unit) * unit;
}

}  // namespace

void VovIradaRollingBoxsPathController::OnCloned(const Engine::CloneMap& map) {
    VovIradaPathDecorations::OnCloned(map);
    render = map.Remap(render);
}

void VovIradaRollingBoxsPathController::OnEnable() {
    if (!render.Alive() && !rollingBoxs.empty() && rollingBoxs.front().Alive()) {
        render = Engine::Handle<Engine::MeshRenderer>(rollingBoxs.front().Get()->GetComponent<Engine::MeshRenderer>());
    }
    // Recorded on the first enabling only: later ones find the list filled and keep the first
    // places. A dead handle still adds a zero entry, so both lists match rollingBoxs by index.
    if (listOriginalPos.empty()) {
        for (const auto& h : rollingBoxs) {
            const Engine::GameObject* box = h.Get();
            listOriginalPos.push_back(box ? box->GetTransform()->LocalPosition() : Engine::Vector3::zero);
            listOriginalAngles.push_back(box ? box->GetTransform()->LocalEulerAngles() : Engine::Vector3::zero);
        }
    }
    isRotating = false;
    StartCoroutine(RotatingBoxs());
}

void VovIradaRollingBoxsPathController::OnDisable() {
    for (size_t i = 0; i < rollingBoxs.size() && i < listOriginalPos.size(); ++i) {
        if (Engine::GameObject* box = rollingBoxs[i].Get()) {
            box->GetTransform()->SetLocalPosition(listOriginalPos[i]);
            box->GetTransform()->SetLocalEulerAngles(listOriginalAngles[i]);
        }
    }
}

Engine::Routine VovIradaRollingBoxsPathController::RotatingBoxs() {
    co_await Engine::NextFrame();
    // With RIGHT, `first` is false: a box 8 wide at x 0 visits 8, 16, 8, 0, -8, -16, -8 and 0.
    const bool first = rotateDirection == VovIradaRotateRirection::LEFT;
    // Out, back, back, out: two rolls each. The rolls are stepped here rather than in routines of their own, so a
    // cycle starts nothing new.
    const bool phases[] = {first, first, !first, !first, !first, !first, first, first};
    for (;;) {
        const float rt = Engine::Random::Range(minRotatingTime, maxRotatingTime);
        for (const bool left : phases) {
            const int steps = DoRotate(left, 90.0f, rt);
            // DoRotate has made turn 1 already, so the loop adds turns 2 up to `steps`: with 1.5
            // s, 45 turns of 2 degrees make the 90.
            for (int step = 1; step < steps; ++step) {
                co_await Engine::NextFrame();
                Turn();
            }
            co_await Engine::NextFrame();
            EndRoll();
            // The next roll starts once the boxes have rested a frame on their rounded places.
            co_await Engine::NextFrame();
        }
    }
}

int VovIradaRollingBoxsPathController::DoRotate(bool left, float angle, float rotateTime) {
    const Engine::MeshRenderer* renderer = render.Get();
    const Engine::Vector3 size = renderer ? renderer->WorldBounds().Size() : Engine::Vector3::zero;
    // The first box's size serves the whole row; with 8 a side, the left pivot lies 4 left of and
    // 4 below a box's centre.
    const Engine::Vector3 edge{left ? -size.x / 2.0f : size.x / 2.0f, -size.y / 2.0f, 0.0f};
    _axis = left ? Engine::Vector3::forward : Engine::Vector3::back;
    _pivots.clear();
    for (const auto& h : rollingBoxs) {
        const Engine::GameObject* box = h.Get();
        _pivots.push_back(box ? box->GetTransform()->Position() + edge : Engine::Vector3::zero);
    }
    const int steps = std::max(1, static_cast<int>(std::ceil(rotateTime * kStepsPerSecond)));
    _stepAngle = angle / static_cast<float>(steps);
    isRotating = true;
    Turn();
    return steps;
}

void VovIradaRollingBoxsPathController::Turn() {
    for (size_t i = 0; i < rollingBoxs.size() && i < _pivots.size(); ++i) {
        if (Engine::GameObject* box = rollingBoxs[i].Get()) {
            box->GetTransform()->RotateAround(_pivots[i], _axis, _stepAngle);
        }
    }
}

void VovIradaRollingBoxsPathController::EndRoll() {
    // Many small turns drift: the box is put back on the grid of its places.
    for (const auto& h : rollingBoxs) {
        Engine::GameObject* box = h.Get();
        if (!box) continue;
        Engine::Transform* t = box->GetTransform();
        const Engine::Vector3 p = t->LocalPosition();
        t->SetLocalPosition({RoundHalfEven(p.x, 0.1f), RoundHalfEven(p.y, 0.1f), p.z});
        t->SetLocalEulerAngles({0.0f, 0.0f, RoundHalfEven(t->LocalEulerAngles().z, 1.0f)});
    }
    isRotating = false;
}
