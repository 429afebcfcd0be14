#include "Tests/Engine/Window/GlTest.h"

#include "Tests/Support/PrivateXvfb.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace Lumora::Testing {
namespace {

// Opens and closes one GL window to see whether the current environment can give one.
bool ProbeWindow(std::string& error) {
    Engine::Window w;
    Engine::WindowSettings s;
    s.Width = 64;
    s.Height = 64;
    s.Hidden = true;
    s.FitToDesktop = false;
    s.FollowOrientation = false;
    if (w.Open(s)) return true;
    error = w.Error();
    return false;
}

// Video and the GL library stay loaded for the whole process: windows come and go per test, and the driver
// must not be unloaded before the sanitizer can name the library its leftovers belong to.
bool HoldVideo(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

void ReleaseVideo() {
    SDL_GL_UnloadLibrary();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Prepare() {
    // The suite already runs a test per core, so the software rasteriser's own thread per core only crowds them;
    // and with 15 or more of them the leak checker's scan at exit crashes in the sanitizer runtime.
    setenv("LP_NUM_THREADS", "4", 0);
    // A developer's desktop would flash windows; the offscreen driver needs no server at all.
    std::string offscreenError;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (HoldVideo(offscreenError)) {
        if (ProbeWindow(offscreenError)) return {};
        ReleaseVideo();
    }
    unsetenv("SDL_VIDEODRIVER");
    std::string xvfbError;
    if (!StartPrivateXvfb(xvfbError)) return "offscreen driver: " + offscreenError + "; Xvfb: " + xvfbError;
    std::string x11Error;
    if (HoldVideo(x11Error)) {
        if (ProbeWindow(x11Error)) return {};
        ReleaseVideo();
    }
    return "offscreen driver: " + offscreenError + "; under Xvfb: " + x11Error;
}

}  // namespace

std::string PrepareTestDisplay() {
    static const std::string problem = [] {
        std::string p = Prepare();
        // Says in the test log which display the pixel checks ran on.
        if (p.empty()) std::fprintf(stderr, "GL tests on SDL's %s driver\n", SDL_GetCurrentVideoDriver());
        return p;
    }();
    return problem;
}

void GlTest::SetUp() {
    EngineTest::SetUp();
    const std::string problem = PrepareTestDisplay();
    if (!problem.empty()) GTEST_SKIP() << "no GL display: " << problem;
    _window = std::make_unique<Engine::Window>();
    Engine::WindowSettings s;
    s.Width = kWidth;
    s.Height = kHeight;
    s.Hidden = true;
    s.VSync = false;
    s.FitToDesktop = false;
    ASSERT_TRUE(_window->Open(s)) << _window->Error();
    ASSERT_EQ(_window->DrawableWidth(), kWidth);
    ASSERT_EQ(_window->DrawableHeight(), kHeight);
    _renderer = std::make_unique<Engine::GlRenderer>(*_window);
    ASSERT_TRUE(_renderer->Ok()) << _renderer->Error();
    Rt().AddSystem(_renderer.get());
}

void GlTest::TearDown() {
    if (_renderer) Rt().RemoveSystem(_renderer.get());
    _renderer.reset();
    _window.reset();
    EngineTest::TearDown();
}

std::shared_ptr<Engine::Texture2D> GlTest::Frame() {
    _window->PumpEvents(Rt().GetInput());
    Step();
    return _window->ReadPixels();
}

int GlTest::Count(const Engine::Texture2D& t, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += Is(t.GetPixel32(x, y), r, g, b) ? 1 : 0;
    }
    return n;
}

Engine::Camera* GlTest::MakeCamera(const std::string& name, Engine::Color background, float halfHeight) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* cam = go->AddComponent<Engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(halfHeight);
    cam->ClearFlags = Engine::CameraClearFlags::SolidColor;
    cam->BackgroundColor = background;
    return cam;
}

Engine::Canvas* GlTest::MakeCanvas(const std::string& name, int sortingOrder) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->SortingOrder = sortingOrder;
    return canvas;
}

Engine::RectTransform* GlTest::MakeRect(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                                        Engine::Vector2 pos) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    auto* rt = static_cast<Engine::RectTransform*>(go->GetTransform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Engine::Image* GlTest::MakeImage(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                                 Engine::Color color, Engine::Vector2 pos) {
    auto* image = MakeRect(name, parent, size, pos)->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

}  // namespace Lumora::Testing
