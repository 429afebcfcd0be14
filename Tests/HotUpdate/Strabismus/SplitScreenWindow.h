#pragma once

#include "Engine/Core/Math/Color32.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Texture.h"
#include "Engine/Window/GlRenderer.h"
#include "Engine/Window/Window.h"
#include "Tests/Engine/Window/GlTest.h"

#include <memory>
#include <string>
#include <utility>

namespace Lumora::Testing {

// A hidden window with the GL front end in a scene test's runtime, for reading back what each eye's half of a
// split-screen scene shows. The suite's CMakeLists adds the window tests' display support (GlTest.cpp).
// The fixture calls Detach() in its TearDown, before the runtime ends: the runtime goes before its members do.
class SplitScreenWindow {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    // Empty when the window is up; else why there is none (the test then skips).
    std::string Open(Engine::Runtime& runtime) {
        if (std::string problem = PrepareTestDisplay(); !problem.empty()) return problem;
        _runtime = &runtime;
        _window = std::make_unique<Engine::Window>();
        Engine::WindowSettings s;
        s.Width = kWidth;
        s.Height = kHeight;
        s.Hidden = true;
        s.VSync = false;
        s.FitToDesktop = false;
        s.FollowOrientation = false;
        if (!_window->Open(s)) return _window->Error();
        _renderer = std::make_unique<Engine::GlRenderer>(*_window);
        if (!_renderer->Ok()) return _renderer->Error();
        runtime.AddSystem(_renderer.get());
        return {};
    }

    // Takes the front end out of the runtime; the window and its GL context stay until this goes.
    void Detach() {
        if (_renderer && _runtime) _runtime->RemoveSystem(_renderer.get());
        _runtime = nullptr;
    }

    // The next frame, read back.
    std::shared_ptr<Engine::Texture2D> Frame() {
        _window->PumpEvents(_runtime->GetInput());
        _runtime->Step(_runtime->DefaultFrameSeconds());
        return _window->ReadPixels();
    }

    // Pixels brighter than the dark the eye cameras clear to, in the left and the right half of the next frame.
    std::pair<int, int> LitInEachHalf() {
        auto frame = Frame();
        int left = 0, right = 0;
        for (int y = 0; y < frame->Height(); ++y) {
            for (int x = 0; x < frame->Width(); ++x) {
                const Engine::Color32 c = frame->GetPixel32(x, y);
                if (c.r > 40 || c.g > 40 || c.b > 60) (x < frame->Width() / 2 ? left : right)++;
            }
        }
        return {left, right};
    }

private:
    Engine::Runtime* _runtime = nullptr;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::GlRenderer> _renderer;
};

}  // namespace Lumora::Testing
