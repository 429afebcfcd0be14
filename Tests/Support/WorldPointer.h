#pragma once

#include "Engine/Core/Input.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"

namespace Lumora::Testing {

// The primary pointer driven at world points of the main camera's view, for games that read presses and drags on
// world colliders. Each call injects one event and runs the runtime for `kStep` seconds (a few frames and at least
// one physics step), so what the event set off has happened when it returns.
class WorldPointer {
public:
    static constexpr double kStep = 0.05;

    explicit WorldPointer(Engine::Runtime& runtime) : _runtime(runtime) {}

    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Press(Engine::Vector3 world) {
        Then([&] { _runtime.GetInput().InjectMouseButton(0, true, ScreenOf(world)); });
    }
    void MoveTo(Engine::Vector3 world) {
        Then([&] { _runtime.GetInput().InjectMouseMove(ScreenOf(world)); });
    }
    void Release(Engine::Vector3 world) {
        Then([&] { _runtime.GetInput().InjectMouseButton(0, false, ScreenOf(world)); });
    }

private:
    template <class Inject>
    void Then(Inject&& inject) {
        inject();
        _runtime.RunFor(kStep);
    }

    Engine::Runtime& _runtime;
};

}  // namespace Lumora::Testing
