// Frame rate of the GL renderer against a floor drawing the very same quads in the same run, at 1920x1080 under the
// same driver (SDL's offscreen EGL driver unless SDL_VIDEODRIVER says otherwise). Two scenes: 2,000 sprites of one
// 64 px picture under an orthographic camera, and a canvas of 300 widgets (200 images and 100 short Chinese labels).
// The sprites stand still; a third arm moves a quarter of them every frame, against the same still floor, to show
// what motion costs.
//
// The floor is the simplest fast GL for what the renderer drew: one frame of the renderer is captured at the GL
// calls (its vertices, taken through their model matrix and uniforms to world space, the view it drew them with, its
// indices and the textures it bound), then drawn every frame from one static buffer with one draw per texture,
// through a minimal shader, with no state set between frames. It samples the renderer's own textures, so both draw
// the same pixels. Every frame ends with glFinish so the software rasteriser's work is counted, and every arm draws
// a few frames before it is timed (the first frames of a fresh scene compile the rasteriser's code). The arms run
// interleaved at random, repeated, and the ratios of the medians are printed at the end (target: the renderer at
// 1.0x the floor or better), flagged when the last frame of an arm and of its floor are not the same pixels.
#include "Bench/Support/BenchSupport.h"
#include "Bench/Support/RatioReporter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/FakeDeviceServices.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/Window/GlBatch.h"
#include "Engine/Window/GlProgram.h"
#include "Engine/Window/GlRenderer.h"
#include "Engine/Window/Window.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSprites = 2000;
constexpr int kSpritePixels = 64;
constexpr int kImages = 200;
constexpr int kLabels = 100;
constexpr int kLabelSize = 24;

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

// Every fourth sprite of the scene and where it was put, for the arm where they move.
std::vector<std::pair<Transform*, Vector3>> g_movers;

// The sprite scene: an orthographic camera of one world unit per 100 pixels.
void BuildSprites() {
    g_movers.clear();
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
        if (i % 4 == 0) g_movers.emplace_back(go->GetTransform(), go->GetTransform()->Position());
    }
}

// A quarter of the sprites sway sideways, each a step further every frame (up to 16 px either way).
void MoveSprites(int frame) {
    for (size_t i = 0; i < g_movers.size(); ++i) {
        const float phase = static_cast<float>((frame + static_cast<int>(i)) % 64) / 64.0f * 6.2831853f;
        g_movers[i].first->SetPosition(g_movers[i].second + Vector3{0.16f * std::sin(phase), 0, 0});
    }
}

void BuildCanvas() {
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
    }
    for (int i = 0; i < kLabels; ++i) {
        const float x = static_cast<float>((i % 10) * 190 + 20);
        const float y = static_cast<float>((i / 10) * 104 + 28);
        auto* text = rectAt("Label", x, y, 150, 30)->AddComponent<Text>();
        text->SetText("分数" + std::to_string(10 + i));
        text->SetFontSize(kLabelSize);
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

// A digest of the last frame's pixels, so the end of the run can say whether an arm and its floor drew the same.
std::map<std::string, uint64_t> g_digest;

void Digest(const std::string& name) {
    const GlApi& gl = Shared().window.Gl();
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t p : pixels) hash = (hash ^ p) * 1099511628211ull;
    g_digest[name] = hash;
}

void Report(benchmark::State& state, const std::string& name, std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const double fps = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0.0;
    state.counters["fps"] = fps;
    g_fps[name] = fps;
}

// The first frames of a scene compile the rasteriser's code for its state and fill its caches: they are not what a
// frame costs, and every repetition starts a fresh scene.
template <typename Frame>
void WarmUp(Frame& frame) {
    for (int i = 0; i < 3; ++i) {
        frame();
        Shared().window.SwapBuffers();
    }
}

void RunEngine(benchmark::State& state, void (*build)(), const char* name, void (*move)(int) = nullptr) {
    Harness& h = Shared();
    if (!h.renderer) {
        state.SkipWithError(("no GL window: " + h.error).c_str());
        return;
    }
    Scene scene(build);
    int frames = 0;
    auto frame = [&] {
        if (move) move(frames++);
        scene.runtime->Step(1.0 / 60.0);
        h.window.Gl().Finish();
    };
    WarmUp(frame);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        h.window.SwapBuffers();
    }
    Report(state, name, std::chrono::steady_clock::now() - start);
    frame();
    Digest(name);
    h.window.SwapBuffers();
    state.counters["draw_calls"] = h.renderer->LastFrame().DrawCalls;
    state.counters["sprites"] = h.renderer->LastFrame().Sprites;
    state.counters["widgets"] = h.renderer->LastFrame().Graphics;
}

// One frame of the renderer as GL saw it: vertices in world space (x, y, z, u, v, r, g, b, a) and, per texture and
// view bound at a draw, the indices drawn with it, in draw order.
struct Capture {
    struct Draw {
        GLuint texture = 0;
        std::array<float, 16> view{};
        std::array<float, 16> projection{};
        std::vector<uint32_t> indices;
    };
    std::array<float, 4> clearColor{0, 0, 0, 1};
    std::vector<float> vertices;
    std::vector<Draw> draws;
};

// The renderer's GL table is patched for one frame: these wrap the calls that carry its geometry and state.
namespace Tap {
GlApi saved;
Capture* into = nullptr;
GLuint program = 0;
GLuint texture = 0;
std::vector<uint8_t> arrayData;
std::vector<uint8_t> elementData;
std::map<std::pair<GLuint, GLint>, std::array<float, 16>> matrices;
std::map<std::pair<GLuint, GLint>, std::array<float, 4>> vectors;

void APIENTRY UseProgram(GLuint p) {
    program = p;
    saved.UseProgram(p);
}
void APIENTRY BindTexture(GLenum target, GLuint t) {
    if (target == GL_TEXTURE_2D) texture = t;
    saved.BindTexture(target, t);
}
void APIENTRY BufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    auto& buffer = target == GL_ARRAY_BUFFER ? arrayData : elementData;
    if (buffer.size() < static_cast<size_t>(offset + size)) buffer.resize(static_cast<size_t>(offset + size));
    std::memcpy(buffer.data() + offset, data, static_cast<size_t>(size));
    saved.BufferSubData(target, offset, size, data);
}
void APIENTRY UniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    std::array<float, 16> m{};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) m[static_cast<size_t>(c * 4 + r)] = transpose ? value[r * 4 + c] : value[c * 4 + r];
    }
    // GL ignores location -1 (a uniform the program does not have); so must the capture.
    if (location >= 0) matrices[{program, location}] = m;
    saved.UniformMatrix4fv(location, count, transpose, value);
}
void APIENTRY ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    if (into) into->clearColor = {r, g, b, a};
    saved.ClearColor(r, g, b, a);
}
void APIENTRY Uniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    if (location >= 0) vectors[{program, location}] = {x, y, z, w};
    saved.Uniform4f(location, x, y, z, w);
}

std::array<float, 16> Matrix(const char* name) {
    auto it = matrices.find({program, saved.GetUniformLocation(program, name)});
    if (it != matrices.end()) return it->second;
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}
std::array<float, 4> Vector(const char* name, std::array<float, 4> unset) {
    auto it = vectors.find({program, saved.GetUniformLocation(program, name)});
    return it != vectors.end() ? it->second : unset;
}
std::array<float, 4> Apply(const std::array<float, 16>& m, const std::array<float, 4>& v) {
    std::array<float, 4> out{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            out[static_cast<size_t>(r)] += m[static_cast<size_t>(c * 4 + r)] * v[static_cast<size_t>(c)];
    }
    return out;
}

// The batch's draws (unlit, no curve in these scenes): each referenced vertex through its model matrix into world
// space, its uv through the uv transform and its colour times the material colour. View and projection stay
// uniforms, so the floor's positions come out of the same products on the same side as the renderer's.
void Record(GLenum mode, GLsizei count, GLenum type, const void* offset) {
    if (!into || mode != GL_TRIANGLES || type != GL_UNSIGNED_INT) return;
    const auto model = Matrix("uModel"), view = Matrix("uView"), projection = Matrix("uProjection");
    const auto uv = Vector("uUvTransform", {1, 1, 0, 0});
    const auto colour = Vector("uColor", {1, 1, 1, 1});
    const auto* indices = reinterpret_cast<const uint32_t*>(elementData.data() + reinterpret_cast<uintptr_t>(offset));
    const auto* vertices = reinterpret_cast<const BatchVertex*>(arrayData.data());
    std::map<uint32_t, uint32_t> remap;
    auto& draw = into->draws.emplace_back(Capture::Draw{texture, view, projection, {}});
    for (GLsizei i = 0; i < count; ++i) {
        auto [it, added] = remap.emplace(indices[i], static_cast<uint32_t>(into->vertices.size() / 9));
        if (added) {
            const BatchVertex& v = vertices[indices[i]];
            const auto world = Apply(model, {v.X, v.Y, v.Z, 1});
            const float values[9] = {
                world[0],        world[1],        world[2],        v.U * uv[0] + uv[2], v.V * uv[1] + uv[3],
                v.R * colour[0], v.G * colour[1], v.B * colour[2], v.A * colour[3]};
            into->vertices.insert(into->vertices.end(), values, values + 9);
        }
        draw.indices.push_back(it->second);
    }
}
void APIENTRY DrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
    saved.DrawElements(mode, count, type, offset);
    Record(mode, count, type, offset);
}
void APIENTRY DrawRangeElements(GLenum mode, GLuint first, GLuint last, GLsizei count, GLenum type,
                                const void* offset) {
    saved.DrawRangeElements(mode, first, last, count, type, offset);
    Record(mode, count, type, offset);
}
}  // namespace Tap

// Steps the scene's runtime once with the renderer's GL calls watched.
Capture CaptureFrame(Runtime& runtime) {
    auto& gl = const_cast<GlApi&>(Shared().window.Gl());
    Capture capture;
    Tap::saved = gl;
    Tap::into = &capture;
    gl.UseProgram = Tap::UseProgram;
    gl.BindTexture = Tap::BindTexture;
    gl.BufferSubData = Tap::BufferSubData;
    gl.UniformMatrix4fv = Tap::UniformMatrix4fv;
    gl.Uniform4f = Tap::Uniform4f;
    gl.ClearColor = Tap::ClearColor;
    gl.DrawElements = Tap::DrawElements;
    gl.DrawRangeElements = Tap::DrawRangeElements;
    // Geometry the renderer finds already in its buffers, and state it takes as already set, would not pass the
    // taps.
    Shared().renderer->ForgetUploadedGeometry();
    Shared().renderer->ForgetGlState();
    runtime.Step(1.0 / 60.0);
    gl = Tap::saved;
    Tap::into = nullptr;
    // Draws in a row on one texture and view stay one draw.
    std::vector<Capture::Draw> merged;
    for (Capture::Draw& d : capture.draws) {
        if (merged.empty() || merged.back().texture != d.texture || merged.back().view != d.view ||
            merged.back().projection != d.projection) {
            merged.push_back(std::move(d));
        } else {
            merged.back().indices.insert(merged.back().indices.end(), d.indices.begin(), d.indices.end());
        }
    }
    capture.draws = std::move(merged);
    return capture;
}

// The captured frame from one static buffer, one draw per texture (and view), the state set once.
void RunFloor(benchmark::State& state, void (*build)(), const char* name) {
    Harness& h = Shared();
    if (!h.renderer) {
        state.SkipWithError(("no GL window: " + h.error).c_str());
        return;
    }
    Scene scene(build);  // keeps the renderer's textures alive while the floor samples them
    const Capture capture = CaptureFrame(*scene.runtime);
    const GlApi& gl = h.window.Gl();
    GlProgram program(gl);
    std::string error;
    const bool built = program.Build(
        "in vec3 aPosition; in vec2 aUv; in vec4 aColor; uniform mat4 uView; uniform mat4 uProjection;"
        "out vec2 vUv; out vec4 vColor;"
        "void main() { vUv = aUv; vColor = aColor; gl_Position = uProjection * (uView * vec4(aPosition, 1.0)); }",
        "in vec2 vUv; in vec4 vColor; uniform sampler2D uTexture; out vec4 fragColor;"
        "void main() { fragColor = texture(uTexture, vUv) * vColor; }",
        &error);
    if (!built || capture.draws.empty()) {
        state.SkipWithError(built ? "the renderer drew nothing to capture" : error.c_str());
        return;
    }
    std::vector<uint32_t> indices;
    struct Range {
        const Capture::Draw* draw;
        GLsizei count;
        size_t first;
    };
    std::vector<Range> draws;
    bool oneView = true;
    for (const Capture::Draw& d : capture.draws) {
        draws.push_back({&d, static_cast<GLsizei>(d.indices.size()), indices.size()});
        indices.insert(indices.end(), d.indices.begin(), d.indices.end());
        oneView = oneView && d.view == capture.draws.front().view && d.projection == capture.draws.front().projection;
    }
    GLuint vao = 0, vbo = 0, ibo = 0;
    gl.GenVertexArrays(1, &vao);
    gl.GenBuffers(1, &vbo);
    gl.GenBuffers(1, &ibo);
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capture.vertices.size() * sizeof(float)),
                  capture.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(9 * sizeof(float));
    gl.EnableVertexAttribArray(GlProgram::kPosition);
    gl.VertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl.EnableVertexAttribArray(GlProgram::kUv);
    gl.VertexAttribPointer(GlProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(3 * sizeof(float)));
    gl.EnableVertexAttribArray(GlProgram::kColor);
    gl.VertexAttribPointer(GlProgram::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(5 * sizeof(float)));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                  GL_STATIC_DRAW);
    program.Use();
    gl.Uniform1i(program.Uniform("uTexture"), 0);
    const GLint viewAt = program.Uniform("uView"), projectionAt = program.Uniform("uProjection");
    auto setView = [&](const Capture::Draw& d) {
        gl.UniformMatrix4fv(viewAt, 1, GL_FALSE, d.view.data());
        gl.UniformMatrix4fv(projectionAt, 1, GL_FALSE, d.projection.data());
    };
    if (oneView) setView(capture.draws.front());
    gl.ActiveTexture(GL_TEXTURE0);
    gl.Viewport(0, 0, kWidth, kHeight);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_DITHER);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ClearColor(capture.clearColor[0], capture.clearColor[1], capture.clearColor[2], capture.clearColor[3]);
    auto frame = [&] {
        gl.Clear(GL_COLOR_BUFFER_BIT);
        for (const Range& r : draws) {
            if (!oneView) setView(*r.draw);
            gl.BindTexture(GL_TEXTURE_2D, r.draw->texture);
            gl.DrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(r.first * sizeof(uint32_t)));
        }
        gl.Finish();
    };
    WarmUp(frame);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        h.window.SwapBuffers();
    }
    Report(state, name, std::chrono::steady_clock::now() - start);
    frame();
    Digest(name);
    h.window.SwapBuffers();
    state.counters["draw_calls"] = static_cast<double>(draws.size());
    gl.BindVertexArray(0);
    // The floor set GL state of its own behind the renderer's back.
    h.renderer->ForgetGlState();
    gl.DeleteBuffers(1, &vbo);
    gl.DeleteBuffers(1, &ibo);
    gl.DeleteVertexArrays(1, &vao);
}

void BM_SpriteScene(benchmark::State& state) {
    RunEngine(state, BuildSprites, "sprites");
}
void BM_MovingSpriteScene(benchmark::State& state) {
    RunEngine(state, BuildSprites, "moving", MoveSprites);
}
void BM_SpriteFloor(benchmark::State& state) {
    RunFloor(state, BuildSprites, "sprites_floor");
}
void BM_CanvasScene(benchmark::State& state) {
    RunEngine(state, BuildCanvas, "canvas");
}
void BM_CanvasFloor(benchmark::State& state) {
    RunFloor(state, BuildCanvas, "canvas_floor");
}

BENCHMARK(BM_SpriteScene)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_MovingSpriteScene)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_SpriteFloor)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_CanvasScene)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_CanvasFloor)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::InitializeInterleaved(argc, argv)) return 1;
    if (!Shared().Open()) std::fprintf(stderr, "window bench: %s\n", Shared().error.c_str());
    RatioReporter reporter(1e3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // `picture` names the floor's picture when the arm should have drawn the same pixels (a floor that drew
    // other pixels measures something else), else `note` says why it does not.
    auto ratio = [&](const char* label, const char* engine, const char* floor, const char* picture, const char* note) {
        auto e = reporter.Times.find(engine);
        auto f = reporter.Times.find(floor);
        if (e == reporter.Times.end() || f == reporter.Times.end() || e->second <= 0) return;
        std::string remark;
        if (picture) {
            auto de = g_digest.find(label);
            auto df = g_digest.find(picture);
            if (de == g_digest.end() || df == g_digest.end() || de->second != df->second) {
                remark = "; NOT the same picture as the floor";
            }
        } else {
            remark = std::string("; ") + note;
        }
        std::printf(
            "%-8s renderer %7.2f ms (%6.1f fps), floor %7.2f ms (%6.1f fps): renderer at %.2fx the floor "
            "(target >= 1.00)%s\n",
            label, e->second, 1e3 / e->second, f->second, 1e3 / f->second, f->second / e->second, remark.c_str());
    };
    ratio("sprites", "BM_SpriteScene", "BM_SpriteFloor", "sprites_floor", nullptr);
    ratio("moving", "BM_MovingSpriteScene", "BM_SpriteFloor", nullptr,
          "a quarter of the sprites move every frame, the floor's stand still (no target)");
    ratio("canvas", "BM_CanvasScene", "BM_CanvasFloor", "canvas_floor", nullptr);
    Shared().renderer.reset();
    Shared().window.Close();
    Device::SetCurrent(nullptr);
    benchmark::Shutdown();
    return 0;
}
