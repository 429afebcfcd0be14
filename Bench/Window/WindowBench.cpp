// Frame rate of the GL renderer against a bare GL loop drawing the same quads in the same run, at 1920x1080 under
// the same driver (SDL's offscreen EGL driver unless SDL_VIDEODRIVER says otherwise). Two scenes: 2,000 sprites
// of one 64 px picture under an orthographic camera, and a canvas of 300 widgets (200 images and 100 short
// Chinese labels). The bare loop uploads the same quads (for the labels, one quad per glyph cell) each frame and
// draws them with one indexed call through a minimal shader. Every frame ends with glFinish so the software
// rasteriser's work is counted. The ratios are printed at the end (target: at least 0.7).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/FakeDeviceServices.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/Window/GlProgram.h"
#include "Engine/Window/GlRenderer.h"
#include "Engine/Window/Window.h"

using namespace Engine;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSprites = 2000;
constexpr int kSpritePixels = 64;
constexpr int kImages = 200;
constexpr int kLabels = 100;
constexpr int kLabelGlyphs = 4;
constexpr int kLabelSize = 24;

struct Quad {
    float x, y, w, h;
};

// What both loops draw, in screen pixels.
std::vector<Quad> g_spriteQuads;
std::vector<Quad> g_canvasQuads;
std::map<std::string, double> g_fps;

struct Harness {
    FakeDeviceServices device;
    Window window;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;

    bool Open() {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Device::SetCurrent(&device);
        WindowSettings s;
        s.Width = kWidth;
        s.Height = kHeight;
        s.Hidden = true;
        s.VSync = false;
        s.FitToDesktop = false;
        s.FollowOrientation = false;
        if (!window.Open(s)) {
            error = window.Error();
            return false;
        }
        renderer = std::make_unique<GlRenderer>(window);
        if (!renderer->Ok()) {
            error = renderer->Error();
            return false;
        }
        return true;
    }
};

Harness& Shared() {
    static Harness h;
    return h;
}

std::shared_ptr<Texture2D> Picture() {
    static auto t = [] {
        auto tex = Texture2D::Create(kSpritePixels, kSpritePixels, "ball");
        for (int y = 0; y < kSpritePixels; ++y) {
            for (int x = 0; x < kSpritePixels; ++x) {
                const float dx = (x + 0.5f) / kSpritePixels - 0.5f, dy = (y + 0.5f) / kSpritePixels - 0.5f;
                tex->SetPixel(x, y, dx * dx + dy * dy < 0.25f ? Color{1, 0.5f, 0.2f, 1} : Color::clear);
            }
        }
        tex->Apply();
        return tex;
    }();
    return t;
}

// The sprite scene: an orthographic camera of one world unit per 100 pixels.
void BuildSprites() {
    g_spriteQuads.clear();
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(kHeight / 200.0f);
    cam->ClearFlags = CameraClearFlags::SolidColor;
    cam->BackgroundColor = Color{0.1f, 0.1f, 0.2f, 1};
    auto sprite = Sprite::FromTexture(Picture(), 100.0f);
    RandomSource random(7);
    for (int i = 0; i < kSprites; ++i) {
        const auto px = static_cast<float>(random.RangeExclusive(0, kWidth - kSpritePixels));
        const auto py = static_cast<float>(random.RangeExclusive(0, kHeight - kSpritePixels));
        GameObject* go = GameObject::Create("Sprite");
        go->GetTransform()->SetPosition({(px + kSpritePixels * 0.5f - kWidth * 0.5f) / 100.0f,
                                         (py + kSpritePixels * 0.5f - kHeight * 0.5f) / 100.0f, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->SetSortingOrder(i % 3);
        g_spriteQuads.push_back({px, py, kSpritePixels, kSpritePixels});
    }
}

void BuildCanvas() {
    g_canvasQuads.clear();
    GameObject* camObject = GameObject::Create("Main Camera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->ClearFlags = CameraClearFlags::SolidColor;
    cam->SetCullingMask(0);
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* root = canvasObject->GetTransform();
    auto rectAt = [&](const char* name, float x, float y, float w, float h) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, root);
        auto* rt = static_cast<RectTransform*>(go->GetTransform());
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x + w * 0.5f - kWidth * 0.5f, y + h * 0.5f - kHeight * 0.5f});
        return go;
    };
    for (int i = 0; i < kImages; ++i) {
        const float x = static_cast<float>((i % 10) * 190 + 10);
        const float y = static_cast<float>((i / 10) * 52 + 20);
        rectAt("Image", x, y, 170, 44)->AddComponent<Image>()->SetColor(Color{0.3f, 0.6f, 0.9f, 0.9f});
        g_canvasQuads.push_back({x, y, 170, 44});
    }
    for (int i = 0; i < kLabels; ++i) {
        const float x = static_cast<float>((i % 10) * 190 + 20);
        const float y = static_cast<float>((i / 10) * 104 + 28);
        auto* text = rectAt("Label", x, y, 150, 30)->AddComponent<Text>();
        text->SetText("分数" + std::to_string(10 + i));
        text->SetFontSize(kLabelSize);
        for (int g = 0; g < kLabelGlyphs; ++g) {
            g_canvasQuads.push_back({x + g * kLabelSize, y, kLabelSize, kLabelSize});
        }
    }
}

// Fresh engine state per case, the renderer shared.
struct Scene {
    std::unique_ptr<Runtime> runtime;
    explicit Scene(void (*build)()) {
        StaticReset::RunAll();
        Log::SetConsoleLevel(LogType::Warning);
        runtime = std::make_unique<Runtime>();
        runtime->AddSystem(Shared().renderer.get());
        build();
        runtime->Step(1.0 / 60.0);
    }
    ~Scene() {
        runtime->RemoveSystem(Shared().renderer.get());
        runtime.reset();
        StaticReset::RunAll();
    }
};

void Report(benchmark::State& state, const std::string& name, std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const double fps = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0.0;
    state.counters["fps"] = fps;
    g_fps[name] = fps;
}

void RunEngine(benchmark::State& state, void (*build)(), const char* name) {
    Harness& h = Shared();
    if (!h.renderer) {
        state.SkipWithError(("no GL window: " + h.error).c_str());
        return;
    }
    Scene scene(build);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.runtime->Step(1.0 / 60.0);
        h.window.Gl().Finish();
        h.window.SwapBuffers();
    }
    Report(state, name, std::chrono::steady_clock::now() - start);
    state.counters["draw_calls"] = h.renderer->LastFrame().DrawCalls;
    state.counters["sprites"] = h.renderer->LastFrame().Sprites;
    state.counters["widgets"] = h.renderer->LastFrame().Graphics;
}

// The same quads with nothing in between: one buffer upload and one draw per frame.
void RunBare(benchmark::State& state, const std::vector<Quad>& quads, bool textured, const char* name) {
    Harness& h = Shared();
    if (!h.renderer) {
        state.SkipWithError(("no GL window: " + h.error).c_str());
        return;
    }
    const GlApi& gl = h.window.Gl();
    GlProgram program(gl);
    std::string error;
    const bool built = program.Build(
        "in vec3 aPosition; in vec2 aUv; out vec2 vUv; uniform vec2 uScreen;"
        "void main() { vUv = aUv; gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0); }",
        "in vec2 vUv; uniform sampler2D uTexture; out vec4 fragColor;"
        "void main() { fragColor = texture(uTexture, vUv); }",
        &error);
    if (!built) {
        state.SkipWithError(error.c_str());
        return;
    }
    GLuint tex = 0, vao = 0, vbo = 0;
    gl.GenTextures(1, &tex);
    gl.BindTexture(GL_TEXTURE_2D, tex);
    const auto& picture = *Picture();
    std::vector<uint8_t> white(static_cast<size_t>(kSpritePixels * kSpritePixels * 4), 255);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSpritePixels, kSpritePixels, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  textured ? picture.PixelData().data() : white.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.GenVertexArrays(1, &vao);
    gl.GenBuffers(1, &vbo);
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.EnableVertexAttribArray(GlProgram::kPosition);
    gl.VertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    gl.EnableVertexAttribArray(GlProgram::kUv);
    gl.VertexAttribPointer(GlProgram::kUv, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                           reinterpret_cast<const void*>(3 * sizeof(float)));
    std::vector<float> verts;
    std::vector<uint32_t> indices;
    for (const Quad& q : quads) {
        const auto first = static_cast<uint32_t>(verts.size() / 5);
        const float c[4][5] = {
            {q.x, q.y, 0, 0, 0}, {q.x, q.y + q.h, 0, 0, 1}, {q.x + q.w, q.y + q.h, 0, 1, 1}, {q.x + q.w, q.y, 0, 1, 0}};
        for (const auto& v : c) verts.insert(verts.end(), v, v + 5);
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + k);
    }
    GLuint ibo = 0;
    gl.GenBuffers(1, &ibo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                  GL_STATIC_DRAW);
    program.Use();
    gl.Uniform2f(program.Uniform("uScreen"), kWidth, kHeight);
    gl.Uniform1i(program.Uniform("uTexture"), 0);
    gl.Viewport(0, 0, kWidth, kHeight);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_DITHER);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        gl.ClearColor(0.1f, 0.1f, 0.2f, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(),
                      GL_STREAM_DRAW);
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        gl.Finish();
        h.window.SwapBuffers();
    }
    Report(state, name, std::chrono::steady_clock::now() - start);
    gl.BindVertexArray(0);
    gl.DeleteBuffers(1, &vbo);
    gl.DeleteBuffers(1, &ibo);
    gl.DeleteVertexArrays(1, &vao);
    gl.DeleteTextures(1, &tex);
}

void BM_SpriteScene(benchmark::State& state) {
    RunEngine(state, BuildSprites, "sprites");
}
void BM_SpriteBareLoop(benchmark::State& state) {
    if (g_spriteQuads.empty()) {
        Scene scene(BuildSprites);
    }
    RunBare(state, g_spriteQuads, true, "sprites_bare");
}
void BM_CanvasScene(benchmark::State& state) {
    RunEngine(state, BuildCanvas, "canvas");
}
void BM_CanvasBareLoop(benchmark::State& state) {
    if (g_canvasQuads.empty()) {
        Scene scene(BuildCanvas);
    }
    RunBare(state, g_canvasQuads, false, "canvas_bare");
}

BENCHMARK(BM_SpriteScene)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SpriteBareLoop)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CanvasScene)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CanvasBareLoop)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!Shared().Open()) std::fprintf(stderr, "window bench: %s\n", Shared().error.c_str());
    benchmark::RunSpecifiedBenchmarks();
    auto ratio = [](const char* a, const char* b) {
        if (!g_fps.count(a) || !g_fps.count(b) || g_fps[b] <= 0) return;
        std::printf("%-8s renderer %8.1f fps, bare loop %8.1f fps, ratio %.2f (target >= 0.70)\n", a, g_fps[a],
                    g_fps[b], g_fps[a] / g_fps[b]);
    };
    ratio("sprites", "sprites_bare");
    ratio("canvas", "canvas_bare");
    Shared().renderer.reset();
    Shared().window.Close();
    Device::SetCurrent(nullptr);
    benchmark::Shutdown();
    return 0;
}
