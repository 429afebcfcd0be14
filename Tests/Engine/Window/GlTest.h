#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Color32.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Window/GlRenderer.h"
#include "Engine/Window/Window.h"
#include "Tests/Support/EngineTest.h"

#include <memory>
#include <string>

namespace Lumora::Testing {

// A hidden 320x240 window with the GL renderer in the runtime. The display comes from SDL's offscreen driver
// (EGL on Mesa's software rasteriser, no server), else from an Xvfb server started for the process; with
// neither the test is skipped, saying why.
class GlTest : public EngineTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;

    Engine::Window& Win() { return *_window; }
    Engine::GlRenderer& Gl() { return *_renderer; }

    // One frame, then the back buffer as drawn.
    std::shared_ptr<Engine::Texture2D> Frame();
    static Engine::Color32 At(const Engine::Texture2D& t, int x, int y) { return t.GetPixel32(x, y); }
    static bool Is(Engine::Color32 c, uint8_t r, uint8_t g, uint8_t b) { return c.r == r && c.g == g && c.b == b; }
    // Pixels of `t` in [x0, x1) x [y0, y1) that match r, g, b.
    static int Count(const Engine::Texture2D& t, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b);

    // An orthographic camera at z -10 looking along +z that shows `halfHeight` world units above and below.
    static Engine::Camera* MakeCamera(const std::string& name, Engine::Color background, float halfHeight = 5.0f);
    static Engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0);
    // A point-anchored rect of `size` at `pos` from the parent's centre.
    static Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                                           Engine::Vector2 pos = {});
    static Engine::Image* MakeImage(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                                    Engine::Color color, Engine::Vector2 pos = {});

private:
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::GlRenderer> _renderer;
};

// Makes a display usable for SDL in this process (once); empty when there is one, else why there is none.
std::string PrepareTestDisplay();

}  // namespace Lumora::Testing
