/*
 * Draws a whole frame: it lists what is visible in the scene and the UI once, then has each camera
 * pick, sort and draw its share, and ends with the overlay canvases. Opaque meshes go straight to
 * GL with depth writes; sprites, trails, particles, text and widgets become triangles in one
 * shared batch, in back-to-front order. Anything that changes GL state outside the batch has to
 * flush it first, or pending triangles would be drawn under the wrong state. Sprite vertices, text
 * layouts and sort results are kept between frames and reused while their inputs are unchanged.
 */
#include "Engine/Window/GlRenderer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TextGenerator.h"
#include "Engine/UI/UiRegistry.h"
#include "Engine/Window/Window.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Materials at or above this queue blend and sort back to front with the sprites.
constexpr int kTransparentFrom = 2500;
// A text mesh's FontSize 0 means the font's own size.
constexpr int kDefaultTextMeshSize = 14;
// Upper limit for a glyph's raster size; larger text is stretched from this size.
constexpr int kMaxRasterSize = 256;

bool StartsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can only match at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}

// Decides the program in DrawMesh. Any name outside these prefixes is lit, and so are
// "Custom/CurvedWorld" and a mesh without a material.
bool IsUnlitShader(const std::string& s) {
    return StartsWith(s, "Unlit/") || StartsWith(s, "Sprites/") || StartsWith(s, "UI/") || StartsWith(s, "Skybox/") ||
           s == "Custom/Blur";
}

// Matrices are stored by columns: column c starts at element 4c, so column 3, the translation, is
// elements 12 to 14.
Vector3 Column(const Matrix4x4& m, int c) {
    return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

// Only the sign matters to DrawMesh: it is negative when the transform mirrors, for example -1 for
// a scale of (-1, 1, 1).
float Determinant3(const Matrix4x4& m) {
    const Vector3 a = Column(m, 0), b = Column(m, 1), c = Column(m, 2);
    return Vector3::Dot(a, Vector3::Cross(b, c));
}

// Transforms a point with w taken as 1 and the bottom row left out, which is right for affine
// transforms but not for projections.
Vector3 Apply(const Matrix4x4& m, float x, float y, float z) {
    return {m.m[0] * x + m.m[4] * y + m.m[8] * z + m.m[12], m.m[1] * x + m.m[5] * y + m.m[9] * z + m.m[13],
            m.m[2] * x + m.m[6] * y + m.m[10] * z + m.m[14]};
}

// Sorts `items`, or takes the order of the last sort when the items are what they were then (an order is a function
// of the items alone: every tie is broken by seq).
template <typename Item, typename Less>
void SortReusing(std::vector<Item>& items, std::vector<Item>& lastIn, std::vector<Item>& lastOut, Less less) {
    // The inputs are compared as they were before sorting, so a still scene costs one comparison
    // instead of a sort. A field that the order depends on must take part in the item's equality,
    // or an old order would be reused.
    if (items == lastIn) {
        items.assign(lastOut.begin(), lastOut.end());
        return;
    }
    lastIn.assign(items.begin(), items.end());
    std::sort(items.begin(), items.end(), less);
    lastOut.assign(items.begin(), items.end());
}

// The geometry is flat, so z is 0 in local space and gets its depth from the transform alone.
BatchVertex WorldVertex(const Matrix4x4& m, const Vertex2D& v, Color c) {
    const Vector3 p = Apply(m, v.Position.x, v.Position.y, 0.0f);
    return {p.x, p.y, p.z, v.Uv.x, v.Uv.y, c.r, c.g, c.b, c.a};
}

// A texture-space rect of a sprite, normalised.
Rect UvOf(const Sprite& sprite) {
    const auto& t = sprite.Texture();
    // Without a usable texture the whole unit square is used, which also avoids a division by
    // zero. Otherwise a rect at (16, 0) of 32 x 32 in a 64 x 64 texture becomes (0.25, 0, 0.5,
    // 0.5).
    if (!t || t->Width() <= 0 || t->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(t->Width());
    const float h = static_cast<float>(t->Height());
    const Rect r = sprite.TextureRect();
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

// The x and z borders are measured along the width, y and w along the height, so each pair is
// divided by its own side. With no usable texture the borders are zero.
Vector4 UvBorderOf(const Sprite& sprite) {
    const auto& t = sprite.Texture();
    if (!t || t->Width() <= 0 || t->Height() <= 0) return {};
    const float w = static_cast<float>(t->Width());
    const float h = static_cast<float>(t->Height());
    const Vector4 b = sprite.Border();
    return {b.x / w, b.y / h, b.z / w, b.w / h};
}

// A missing texture counts as 1 x 1, so that sizes derived from it stay finite.
Vector2 SizeOf(const std::shared_ptr<Texture2D>& t) {
    return t ? Vector2{static_cast<float>(t->Width()), static_cast<float>(t->Height())} : Vector2{1.0f, 1.0f};
}

// Makes the round particle image in code: white everywhere, with an alpha that falls from the
// centre to the rim. Keeping the colour white outside the disc prevents dark edges when the
// texture is filtered.
std::shared_ptr<Texture2D> MakeDot() {
    constexpr int kSide = 32;
    auto t = Texture2D::Create(kSide, kSide, "ParticleDot");
    std::vector<uint8_t> px(static_cast<size_t>(kSide * kSide * 4));
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Pixel centres are mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so
            // the dot is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            uint8_t* p = &px[static_cast<size_t>((y * kSide + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // The square root keeps the middle full and the rim soft: at distance 0.5 the alpha is
            // 0.707 * 255, rounded to 180, and from distance 1 outwards it is 0.
            p[3] = static_cast<uint8_t>(std::lround(std::sqrt(a) * 255.0f));
        }
    }
    t->SetPixelData(std::move(px));
    return t;
}
}  // namespace

// Builds the shaders and hooks the glyph atlas to the batch. It calls GL throughout, so the
// window's context must be current and its function table loaded.
GlRenderer::GlRenderer(Window& window)
    : _window(window),
      _gl(window.Gl()),
      _state(_gl),
      _shaders(_gl),
      _batch(_state, _shaders),
      _textures(_state),
      _meshes(_state),
      _atlas(_state) {
    // A failure is logged and remembered instead of thrown; Render then returns before it draws
    // anything.
    _ok = _shaders.Build(&_error);
    if (!_ok) Log::Error("GL renderer: shaders did not build: " + _error);
    // Pending glyph quads hold texture coordinates into the present atlas, so they have to be
    // drawn before its contents are replaced.
    _atlas.BeforeReset = [this] { _batch.Flush(); };
    _dot = MakeDot();
    _scene.reserve(1024);
    _opaque.reserve(256);
    _transparent.reserve(1024);
    _ui.reserve(512);
}

GlRenderer::~GlRenderer() = default;

// Clears colour at once but only notes the depth part, which ClearPendingDepth carries out when an
// opaque mesh is about to be drawn.
void GlRenderer::ClearRect(int x, int y, int w, int h, bool color, bool depth, Color bg) {
    // Most frames never test depth (sprites and canvases only): a depth clear waits until something does.
    if (depth) _pendingDepthClears.push_back({x, y, w, h});
    if (!color) return;
    // Triangles gathered so far belong under the clear; flushed later, they would show on top of
    // it.
    _batch.Flush();
    _batch.DisableClip();
    // glClear ignores the viewport; the scissor keeps one eye's clear off the other eye (a clear of the whole
    // screen needs none).
    const bool whole = x <= 0 && y <= 0 && x + w >= Screen::Width() && y + h >= Screen::Height();
    if (!whole) {
        _state.Enable(GL_SCISSOR_TEST);
        _state.Scissor(x, y, w, h);
    }
    _state.ClearColor(bg.r, bg.g, bg.b, bg.a);
    _gl.Clear(GL_COLOR_BUFFER_BIT);
    _state.Disable(GL_SCISSOR_TEST);
}

// Carries out the depth clears owed so far, including those of earlier cameras that drew nothing
// opaque. RenderCamera calls it just before its first opaque mesh.
void GlRenderer::ClearPendingDepth() {
    if (_pendingDepthClears.empty()) return;
    _batch.Flush();
    _batch.DisableClip();
    _state.Enable(GL_SCISSOR_TEST);
    // glClear obeys the depth mask, and the blended pass before this may have left it off.
    _state.DepthMask(true);
    for (const PixelRect& r : _pendingDepthClears) {
        _state.Scissor(r.x, r.y, r.w, r.h);
        _gl.Clear(GL_DEPTH_BUFFER_BIT);
    }
    _state.Disable(GL_SCISSOR_TEST);
    _pendingDepthClears.clear();
}

// Runs the frame in a fixed order: clear, collect, cameras, overlay, then the caches are swept.
// The statistics are reset even when the shaders failed, so they do not show old numbers.
void GlRenderer::Render() {
    _stats = FrameStats{};
    _batch.BeginFrame();
    if (!_ok) return;
    // The frame number also dates the text cache, so it moves on before any text is drawn.
    ++_frame;
    _cameraIndex = 0;
    const int sw = Screen::Width();
    const int sh = Screen::Height();
    // The event system brings canvases up to date in the UI phase, but a scene may have none, and cameras,
    // render modes and the screen may have changed since: canvases are drawn as they stand now.
    Canvas::ForceUpdateCanvases();

    _state.Disable(GL_CULL_FACE);
    _state.Disable(GL_DITHER);
    _state.Enable(GL_BLEND);
    // Colour blends by source alpha, while alpha uses a factor of one so that the target stays
    // opaque: half-transparent over solid gives 0.5 + 1 * 0.5 = 1. With the colour factors it
    // would be 0.25 + 0.5 = 0.75, leaving a hole in the window's alpha.
    _state.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // glClear obeys the colour mask as well, so it is opened before the first clear.
    _state.ColorMask(true, true, true, true);
    _state.Viewport(0, 0, sw, sh);
    const std::vector<Camera*> cameras = Camera::AllCameras();
    // Parts of the screen no camera clears would show the last frame; skip the extra full-screen pass when the
    // first camera clears all of it anyway (fill rate is what a software rasteriser runs out of).
    bool covered = false;
    // Only the first camera is looked at: a later one that covers the screen comes too late, as
    // the first would already have drawn over old pixels.
    if (!cameras.empty()) {
        const Camera& first = *cameras.front();
        const Rect r = first.PixelRect();
        covered = (first.ClearFlags == CameraClearFlags::SolidColor || first.ClearFlags == CameraClearFlags::Skybox) &&
                  r.x <= 0.0f && r.y <= 0.0f && r.XMax() >= static_cast<float>(sw) &&
                  r.YMax() >= static_cast<float>(sh);
    }
    if (!covered) ClearRect(0, 0, sw, sh, true, true, Color::black);
    _depthClean = true;

    // Both lists are built once and shared by all cameras. They hold raw pointers and indices, so
    // nothing may be destroyed or registered until the frame is drawn.
    CollectScene();
    CollectUi();
    for (Camera* cam : cameras) RenderCamera(*cam);
    RenderOverlay();
    _batch.Flush();
    _batch.DisableClip();
    // An array left bound would take in the element buffer of whoever binds one next without an array of its own.
    _state.BindVertexArray(0);
    // Added rather than assigned, because DrawMesh has already counted its own calls here.
    _stats.DrawCalls += _batch.DrawCalls();
    // Every frame starts with a depth clear of the whole screen, so one nothing tested is not owed to the next.
    _pendingDepthClears.clear();

    _textures.Sweep();
    _meshes.Sweep();
    for (auto it = _textCache.begin(); it != _textCache.end();) {
        // A layout survives one frame without use: last seen in frame 10, it is kept at the end of
        // 11 and erased at the end of 12.
        it = it->second.seen + 1 < _frame ? _textCache.erase(it) : std::next(it);
    }
}

// Lists the active renderers, particle systems and text meshes that have something to draw. Layers
// and frusta are tested later, per camera.
void GlRenderer::CollectScene() {
    _scene.clear();
    if (_renderersVersion != Renderer::RegisteredVersion()) {
        // A renderer's kind never changes: the casts are done again only when the list does. The list keeps its
        // order as renderers come and go, so the shapes of those that stay are mostly found by walking both in
        // step; off that walk (a whole scene gone and another come) they are looked up, not searched for.
        std::swap(_renderers, _renderersBefore);
        _renderers.clear();
        bool looked = false;
        size_t next = 0;
        // Finds the entry a renderer had in the previous list. With A B C D before and A C D now,
        // A matches in step, C does not match B and is looked up, which moves the walk past it,
        // and D matches in step again.
        auto before = [&](const Handle<Renderer>& h) -> RendererEntry* {
            if (next < _renderersBefore.size() && _renderersBefore[next].handle == h) return &_renderersBefore[next++];
            if (!looked) {
                looked = true;
                // The index is built at most once per rebuild, and only from handles that are
                // still alive.
                for (size_t k = 0; k < _renderersBefore.size(); ++k) {
                    if (const Renderer* old = _renderersBefore[k].handle.Get()) _beforeAt.emplace(old, k);
                }
            }
            auto it = _beforeAt.find(h.Get());
            if (it == _beforeAt.end()) return nullptr;
            next = it->second + 1;
            return &_renderersBefore[it->second];
        };
        for (const Handle<Renderer>& h : Renderer::Registered()) {
            Renderer* r = h.Get();
            // A dead handle gives a null pointer, fails all three casts and is left out, as is any
            // other kind of renderer.
            Kind kind = Kind::Sprite;
            if (dynamic_cast<SpriteRenderer*>(r)) {
                kind = Kind::Sprite;
            } else if (dynamic_cast<MeshRenderer*>(r)) {
                kind = Kind::Mesh;
            } else if (dynamic_cast<TrailRenderer*>(r)) {
                kind = Kind::Trail;
            } else {
                continue;
            }
            RendererEntry& entry = _renderers.emplace_back(RendererEntry{h, kind, {}});
            // The cached vertices move along with their renderer, so one renderer joining or
            // leaving does not make every sprite rebuild its shape.
            if (RendererEntry* old = before(h)) entry.shape = std::move(old->shape);
        }
        _renderersBefore.clear();
        // The index refers to positions in the list just cleared, so it must not be kept.
        _beforeAt.clear();
        _renderersVersion = Renderer::RegisteredVersion();
    }
    for (size_t i = 0; i < _renderers.size(); ++i) {
        const RendererEntry& entry = _renderers[i];
        Renderer* r = entry.handle.Get();
        // The list only changes with the registry's version, so a renderer's life, activity and
        // content are checked again each frame.
        if (!r || !r->IsActiveAndEnabled() || !r->HasContent()) continue;
        const int layer = r->GetGameObject()->Layer();
        void* object = nullptr;
        switch (entry.kind) {
            case Kind::Sprite:
                object = static_cast<SpriteRenderer*>(r);
                break;
            case Kind::Mesh:
                object = static_cast<MeshRenderer*>(r);
                break;
            default:
                object = static_cast<TrailRenderer*>(r);
                break;
        }
        // The slot leads back to the renderer's entry, where DrawSprite finds the cached shape.
        _scene.push_back({entry.kind, object, layer, static_cast<int>(i)});
    }
    for (const Handle<ParticleSystem>& h : ParticleSystem::Enabled()) {
        ParticleSystem* ps = h.Get();
        if (ps && ps->IsActiveAndEnabled() && ps->ParticleCount() > 0) {
            // Slot -1 marks an object without an entry in the renderer list, and so without a
            // cached shape.
            _scene.push_back({Kind::Particles, ps, ps->GetGameObject()->Layer(), -1});
        }
    }
    for (const Handle<TextMesh>& h : TextMesh::Enabled()) {
        TextMesh* tm = h.Get();
        if (tm && tm->IsActiveAndEnabled() && !tm->Text.empty()) {
            _scene.push_back({Kind::TextMesh, tm, tm->GetGameObject()->Layer(), -1});
        }
    }
}

// Sorts all visible widgets into one array in which each canvas drawn by a camera is a continuous
// range. Group 0 holds the overlay widgets, and group n belongs to root n - 1.
void GlRenderer::CollectUi() {
    _ui.clear();
    _roots.clear();
    for (Graphic* g : UiRegistry::Graphics()) {
        if (!g->IsActiveAndEnabled() || !g->GetRectTransform()) continue;
        Canvas* root = g->RootCanvas();
        if (!root || !root->IsActiveAndEnabled()) continue;
        int group = 0;
        const RenderMode mode = root->GetRenderMode();
        // A camera canvas is laid out in front of its camera whenever it has one (Canvas::UpdateRootRect), so it
        // is drawn by that camera, or not at all while the camera is off.
        const bool throughCamera =
            mode == RenderMode::WorldSpace || (mode == RenderMode::ScreenSpaceCamera && root->WorldCamera.Alive());
        // A camera canvas whose camera is gone fails this test, stays in group 0 and is drawn as
        // an overlay.
        if (throughCamera) {
            size_t i = 0;
            while (i < _roots.size() && _roots[i].canvas != root) ++i;
            // The search is linear over the root canvases seen so far; a new root gets an empty
            // range that is filled after the sort.
            if (i == _roots.size()) _roots.push_back({root, 0, 0});
            group = static_cast<int>(i) + 1;
        }
        _ui.push_back({group, g->DrawOrder(), g});
    }
    // Sorting by group first makes each canvas continuous and puts the overlay in front, where
    // RenderOverlay expects it.
    std::sort(_ui.begin(), _ui.end(), [](const UiEntry& a, const UiEntry& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.key < b.key;
    });
    for (size_t i = 0; i < _ui.size(); ++i) {
        if (_ui[i].group == 0) continue;
        UiRoot& r = _roots[static_cast<size_t>(_ui[i].group - 1)];
        // An end of 0 means not yet set, since a set end is at least 1. Groups 0, 0, 1, 1, 2 give
        // the first root the range 2 to 4 and the second 4 to 5.
        if (r.end == 0) r.begin = i;
        r.end = i + 1;
    }
}

// Clears the camera's part of the screen, picks what it sees, and draws the opaque meshes and then
// everything blended. It leaves the batch flushed, with clipping and the depth test off.
void GlRenderer::RenderCamera(Camera& cam) {
    const Rect pr = cam.PixelRect();
    const int x = static_cast<int>(std::lround(pr.x));
    const int y = static_cast<int>(std::lround(pr.y));
    // The edges are rounded, not the width, so neighbours meet exactly: on 1001 pixels two halves
    // get 0 to 501 and 501 to 1001. Rounding both widths of 500.5 would give 1002 pixels.
    const int w = static_cast<int>(std::lround(pr.XMax())) - x;
    const int h = static_cast<int>(std::lround(pr.YMax())) - y;
    if (w <= 0 || h <= 0) return;
    ++_stats.Cameras;
    // Changing the viewport would move triangles that are still pending.
    _batch.Flush();
    _state.Viewport(x, y, w, h);
    switch (cam.ClearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            ClearRect(x, y, w, h, true, true, cam.BackgroundColor);
            break;
        case CameraClearFlags::Depth:
            ClearRect(x, y, w, h, false, true, cam.BackgroundColor);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    // This comes after the clear, which a camera that sees nothing still owes. An empty mask alone
    // is not enough to leave, because a camera canvas is drawn without a layer test.
    if (cam.CullingMask() == 0 && _roots.empty()) return;

    _camera = &cam;
    _view = cam.WorldToCameraMatrix();
    _projection = cam.ProjectionMatrix();
    const Matrix4x4 toWorld = cam.CameraToWorldMatrix();
    _cameraPosition = toWorld.GetPosition();
    _cameraRight = Column(toWorld, 0);
    _cameraUp = Column(toWorld, 1);
    _cameraForward = Column(toWorld, 2);
    const Frustum frustum = cam.ViewFrustum();
    // Depth is measured along the view direction, not as a straight distance: a point 3 to the
    // side and 4 ahead has depth 4, not 5.
    auto depthOf = [&](Vector3 p) { return Vector3::Dot(p - _cameraPosition, _cameraForward); };

    _opaque.clear();
    _transparent.clear();
    int seq = 0;
    for (const SceneObject& so : _scene) {
        if (!cam.SeesLayer(so.layer)) continue;
        // The number is taken before the frustum test, so ties keep the scene's order. It also
        // enters the comparison in SortReusing: gaps left by culled objects are part of the input.
        DrawItem item{Material::kQueueTransparent, 0, 0, 0.0f, seq++, so.kind, so.object, so.slot};
        switch (so.kind) {
            case Kind::Sprite:
            case Kind::Mesh:
            case Kind::Trail: {
                auto* r = static_cast<Renderer*>(so.object);
                const Bounds b = r->WorldBounds();
                if (!frustum.Intersects(b)) continue;
                item.sortingLayer = r->SortingLayerValue();
                item.sortingOrder = r->SortingOrder();
                item.distance = depthOf(b.center);
                if (so.kind == Kind::Mesh) {
                    const auto& mat = r->SharedMaterial();
                    // Only meshes take their queue from the material; the other kinds keep the
                    // transparent queue and are ordered by layer and distance. A mesh without a
                    // material counts as solid geometry.
                    item.queue = mat ? mat->RenderQueue : Material::kQueueGeometry;
                }
                break;
            }
            case Kind::Particles:
            case Kind::TextMesh:
                item.distance = depthOf(static_cast<Component*>(so.object)->GetTransform()->Position());
                break;
            case Kind::Canvas:
                break;
        }
        (item.queue < kTransparentFrom ? _opaque : _transparent).push_back(item);
    }
    // A canvas takes part in the blended order as a single item, so world objects can be in front
    // of or behind it but not between its widgets.
    for (UiRoot& root : _roots) {
        Canvas* c = root.canvas;
        float distance = 0.0f;
        if (c->GetRenderMode() == RenderMode::ScreenSpaceCamera) {
            // A camera canvas belongs to its own camera alone, and its plane distance serves as
            // its depth.
            if (c->WorldCamera.Get() != &cam) continue;
            distance = c->PlaneDistance;
        } else {
            // World canvases are tested by layer only, not against the frustum.
            if (!cam.SeesLayer(c->GetGameObject()->Layer())) continue;
            distance = depthOf(c->GetTransform()->Position());
        }
        _transparent.push_back(
            {Material::kQueueTransparent, 0, c->SortingOrder, distance, seq++, Kind::Canvas, &root, -1});
    }

    // Each camera of the frame has its own remembered order, found by its position among the
    // cameras drawn. Sharing one would make two cameras overwrite each other's and sort every
    // time.
    if (_sorted.size() <= _cameraIndex) _sorted.resize(_cameraIndex + 1);
    SortedLists& sorted = _sorted[_cameraIndex++];
    // Within a queue the nearest come first, so the depth test can reject hidden pixels before
    // they are shaded.
    SortReusing(_opaque, sorted.opaqueIn, sorted.opaqueOut, [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.seq < b.seq;
    });
    // Blending needs what is behind to be drawn first, so larger distances come first. Queue,
    // sorting layer and sorting order outrank distance: order 1 at depth 50 still covers order 0
    // at depth 5.
    SortReusing(_transparent, sorted.transparentIn, sorted.transparentOut, [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.seq < b.seq;
    });

    if (cam.ClearFlags != CameraClearFlags::Nothing) _depthClean = true;
    if (!_opaque.empty()) {
        // The clear owed from earlier has to happen before the first depth test, or these meshes
        // would be tested against old depth.
        ClearPendingDepth();
        _state.Enable(GL_DEPTH_TEST);
        _state.DepthFunc(GL_LEQUAL);
        _state.DepthMask(true);
        // The cast holds because only meshes can carry a queue below the transparent limit.
        for (const DrawItem& item : _opaque) DrawMesh(*static_cast<MeshRenderer*>(item.object), true);
        _depthClean = false;
    }
    // Blended triangles test depth but do not write it, so one does not cut out another that is
    // drawn over it.
    _state.DepthMask(false);
    // Nothing wrote depth since the clear: the test could not fail, and skipping it saves a read per fragment.
    if (_depthClean) {
        _state.Disable(GL_DEPTH_TEST);
    } else {
        _state.Enable(GL_DEPTH_TEST);
        _state.DepthFunc(GL_LEQUAL);
    }
    // Starts after the opaque pass, and hands the batch this camera's matrices for the flushes to
    // come.
    _batch.Begin(_view, _projection);
    UiView uiView{&cam, x, y, w, h};
    for (const DrawItem& item : _transparent) {
        switch (item.kind) {
            case Kind::Sprite:
                DrawSprite(*static_cast<SpriteRenderer*>(item.object),
                           _renderers[static_cast<size_t>(item.slot)].shape);
                break;
            case Kind::Mesh:
                // A mesh is drawn at once, while the sprites sorted behind it may still wait in
                // the batch; they have to go first.
                _batch.Flush();
                DrawMesh(*static_cast<MeshRenderer*>(item.object), false);
                break;
            case Kind::Trail:
                DrawTrail(*static_cast<TrailRenderer*>(item.object));
                break;
            case Kind::Particles:
                DrawParticles(*static_cast<ParticleSystem*>(item.object));
                break;
            case Kind::TextMesh:
                DrawTextMesh(*static_cast<TextMesh*>(item.object));
                break;
            case Kind::Canvas: {
                const auto* root = static_cast<const UiRoot*>(item.object);
                DrawUiRange(root->begin, root->end, uiView);
                break;
            }
        }
    }
    // The last run has to be drawn while this camera's viewport and depth test are still set.
    _batch.Flush();
    _batch.DisableClip();
    _state.Disable(GL_DEPTH_TEST);
    // The pointer is only good during this call, so later code cannot read a camera that may be
    // gone.
    _camera = nullptr;
}

// Draws the widgets of group 0 over everything else, in screen pixels and without depth.
void GlRenderer::RenderOverlay() {
    size_t end = 0;
    while (end < _ui.size() && _ui[end].group == 0) ++end;
    // Without overlay widgets the viewport and the batch are left alone.
    if (end == 0) return;
    const int w = Screen::Width();
    const int h = Screen::Height();
    _state.Viewport(0, 0, w, h);
    _state.Disable(GL_DEPTH_TEST);
    _state.DepthMask(false);
    // One world unit is one pixel; the deep z range keeps any local z of the widgets on screen.
    _batch.Begin(Matrix4x4::identity,
                 Matrix4x4::Ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -100000.0f, 100000.0f));
    // A null camera tells the widget code that world positions are already pixels.
    DrawUiRange(0, end, UiView{nullptr, 0, 0, w, h});
    _batch.Flush();
    _batch.DisableClip();
}

// "_CurveX" and "_CurveY" are the bend per squared distance as it stands; an offset vector ("_QOffset",
// "_QOffsetOld") adds its x and y in steps of kOffsetBend, so that an offset of 1000 moves a vertex 100 units
// sideways or up at 1000 units away.
Vector2 GlRenderer::CurveOf(const Material& m, std::string_view offset) {
    // Both sources add up: a "_CurveX" of 0.0001 with an offset x of 500 gives 0.0001 + 0.00005 =
    // 0.00015.
    constexpr float kOffsetBend = 1e-7f;
    const Vector4 q = m.GetVector(offset);
    return Vector2{m.GetFloat("_CurveX") + q.x * kOffsetBend, m.GetFloat("_CurveY") + q.y * kOffsetBend};
}

// Translates a material into batch state. It sets every field except the clip, which stays as the
// caller had it, and a null material gives white with no bend, blur or UV change.
void GlRenderer::MaterialState(const Material* m, GLuint texture, Vector2 texSize, BatchState& s) const {
    s.Texture = texture;
    s.MaterialColor = Color::white;
    s.Curve = Vector2{};
    s.UvTransform = Vector4{1.0f, 1.0f, 0.0f, 0.0f};
    s.BlurStep = Vector2{};
    if (!m) return;
    const std::string& shader = m->ShaderName();
    if (shader == "Skybox/Tint") {
        // The tint is centred on grey: (0.5, 0.5, 0.5) leaves the picture as it is.
        const Color t = m->GetColor("_Tint");
        // The factor 2 makes grey neutral: a tint of 0.5 at exposure 1 gives 1.0, and at exposure
        // 1.5 it gives 1.5, which brightens the picture.
        const float k = 2.0f * (m->HasProperty("_Exposure") ? m->GetFloat("_Exposure") : 1.0f);
        s.MaterialColor = Color{t.r * k, t.g * k, t.b * k, 1.0f};
    } else {
        s.MaterialColor = m->Color();
    }
    if (shader == "Custom/CurvedWorld") s.Curve = CurveOf(*m, "_QOffset");
    if (shader == "Custom/Blur") {
        const float b = m->GetFloat("_BlurSize");
        // The blur size is in texels and is turned into UV steps: 2 on a texture 256 wide is
        // 0.0078125. The lower bound of 1 avoids dividing by zero.
        s.BlurStep = Vector2{b / std::max(texSize.x, 1.0f), b / std::max(texSize.y, 1.0f)};
    }
    // The scale goes into x and y and the offset into z and w, the order in which the shader
    // uniform is filled.
    const Vector2 scale = m->MainTextureScale();
    const Vector2 offset = m->MainTextureOffset();
    s.UvTransform = Vector4{scale.x, scale.y, offset.x, offset.y};
}

// Moves the scratch geometry into the batch. The state must have been set before, because setting
// it can flush and would discard the vertices reserved here.
void GlRenderer::EmitGeometry(const Matrix4x4& m, Color c) {
    if (_geometry.Indices.empty()) return;
    const uint32_t first = _batch.Reserve(_geometry.Vertices.size());
    for (size_t i = 0; i < _geometry.Vertices.size(); ++i) {
        _batch.Vertex(first + static_cast<uint32_t>(i)) = WorldVertex(m, _geometry.Vertices[i], c);
    }
    // Geometry indices count from zero while the batch wants absolute ones, so each is shifted by
    // the first reserved vertex.
    for (uint32_t idx : _geometry.Indices) _batch.AddIndex(first + idx);
}

// Keeps the world-space vertices of each sprite in its shape, so one that neither moved nor
// changed is only copied into the batch. A second camera in the same frame reuses them too.
void GlRenderer::DrawSprite(SpriteRenderer& sr, SpriteShape& shape) {
    const auto& sprite = sr.Sprite();
    if (!sprite) return;
    ++_stats.Sprites;
    const auto& tex = sprite->Texture();
    // Starting from the batch's present state is harmless, since MaterialState overwrites all but
    // the clip and the clip is switched off below.
    BatchState state = _batch.State();
    MaterialState(sr.SharedMaterial().get(), _textures.Get(tex), SizeOf(tex), state);
    state.Clip = false;
    _batch.SetState(state);

    const Vector2 size = sr.DrawnSize();
    const Vector2 pivot = sprite->Pivot();
    const Rect uv = UvOf(*sprite);
    const float ppu = sprite->PixelsPerUnit();
    const Vector4 pb = sprite->Border();
    const Vector4 uvBorder = UvBorderOf(*sprite);
    const Vector2 tile = sprite->WorldSize();
    const Color color = sr.Color();
    // Everything the vertices are made of but the transform, which its pose stamp stands for.
    const std::array<float, kSpriteInputs> inputs{size.x,
                                                  size.y,
                                                  pivot.x,
                                                  pivot.y,
                                                  uv.x,
                                                  uv.y,
                                                  uv.width,
                                                  uv.height,
                                                  ppu,
                                                  pb.x,
                                                  pb.y,
                                                  pb.z,
                                                  pb.w,
                                                  uvBorder.x,
                                                  uvBorder.y,
                                                  uvBorder.z,
                                                  uvBorder.w,
                                                  tile.x,
                                                  tile.y,
                                                  static_cast<float>(sr.DrawMode),
                                                  sr.FlipX ? 1.0f : 0.0f,
                                                  sr.FlipY ? 1.0f : 0.0f,
                                                  color.r,
                                                  color.g,
                                                  color.b,
                                                  color.a};
    const Transform* t = sr.GetTransform();
    // Each value that shapes the vertices below has to be in the inputs or covered by the pose
    // stamp; one left out would keep the old picture on screen when it changes.
    if (shape.pose != t->PoseStamp() || shape.inputs != inputs) {
        // The rect is placed so that the pivot falls on the origin: size 2 x 4 with pivot (0.5, 0)
        // spans x from -1 to 1 and y from 0 to 4.
        const Rect pos{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        // Borders come in pixels and are turned into units: 10 pixels at 100 per unit are 0.1.
        const Vector4 border{pb.x / ppu, pb.y / ppu, pb.z / ppu, pb.w / ppu};
        _geometry.Clear();
        switch (sr.DrawMode) {
            case SpriteDrawMode::Simple:
                _geometry.AddQuad(pos, uv);
                break;
            case SpriteDrawMode::Sliced:
                _geometry.AddSliced(pos, uv, border, uvBorder, true);
                break;
            case SpriteDrawMode::Tiled:
                _geometry.AddTiled(pos, uv, border, uvBorder, tile, true);
                break;
        }
        // Negating positions mirrors about the pivot, which is the origin here. It also turns the
        // triangles round, which does no harm because culling is off for batched drawing.
        if (sr.FlipX || sr.FlipY) {
            for (Vertex2D& v : _geometry.Vertices) {
                if (sr.FlipX) v.Position.x = -v.Position.x;
                if (sr.FlipY) v.Position.y = -v.Position.y;
            }
        }
        const Matrix4x4& m = t->LocalToWorldMatrix();
        shape.vertices.clear();
        for (const Vertex2D& v : _geometry.Vertices) shape.vertices.push_back(WorldVertex(m, v, color));
        shape.indices.assign(_geometry.Indices.begin(), _geometry.Indices.end());
        // Stored only after the vertices are rebuilt, together with the inputs, so the pair
        // describes exactly what the shape holds.
        shape.pose = t->PoseStamp();
        shape.inputs = inputs;
    }
    // This also covers a cached shape that came out empty; the copy below needs at least one
    // reserved vertex to point at.
    if (shape.indices.empty()) return;
    const uint32_t first = _batch.Reserve(shape.vertices.size());
    std::copy(shape.vertices.begin(), shape.vertices.end(), &_batch.Vertex(first));
    for (uint32_t idx : shape.indices) _batch.AddIndex(first + idx);
}

// Draws one mesh directly, without the batch. The caller has to have flushed, and the view
// matrices must be those of the current camera.
void GlRenderer::DrawMesh(MeshRenderer& mr, bool depthWrite) {
    MeshFilter* filter = mr.Filter();
    if (!filter) return;
    const GlMeshCache::Buffers* buffers = _meshes.Get(filter->SharedMesh());
    // Covers both a filter without a mesh and a mesh without usable triangles, so the mesh can be
    // used freely below.
    if (!buffers) return;
    ++_stats.Meshes;
    static const std::string kStandard = "Standard";
    const Material* mat = mr.SharedMaterial().get();
    const std::string& shader = mat ? mat->ShaderName() : kStandard;
    const bool lit = !IsUnlitShader(shader);
    const bool skybox = StartsWith(shader, "Skybox/");
    const std::shared_ptr<Texture2D> tex = mat ? mat->MainTexture() : nullptr;
    BatchState s;
    MaterialState(mat, _textures.Get(tex), SizeOf(tex), s);

    const bool blur = !lit && (s.BlurStep.x != 0.0f || s.BlurStep.y != 0.0f);
    const GlProgram& program = lit ? _shaders.Lit : (blur ? _shaders.Blur : _shaders.Unlit);
    const GlShaderLibrary::Locations& at = lit ? _shaders.LitAt : (blur ? _shaders.BlurAt : _shaders.UnlitAt);
    const Matrix4x4& model = mr.GetTransform()->LocalToWorldMatrix();
    _state.UseProgram(program.Id());
    _state.Uniform(at.Model, model.m);
    _state.Uniform(at.View, _view.m);
    _state.Uniform(at.Projection, _projection.m);
    // The same uniforms are set for all three programs; a location of -1, for one a program lacks,
    // is ignored by GL.
    _gl.Uniform2f(at.Curve, s.Curve.x, s.Curve.y);
    const bool curved = mat && shader == "Custom/CurvedWorld";
    // Only the curved shader has a second bend; for the others both are equal, so blending between
    // them changes nothing.
    const Vector2 curveOld = curved ? CurveOf(*mat, "_QOffsetOld") : s.Curve;
    _gl.Uniform2f(at.CurveOld, curveOld.x, curveOld.y);
    const Bounds& bounds = filter->SharedMesh()->GetBounds();
    const float length = bounds.Size().z;
    // Passes the far end in z and one over the length: a mesh from z = -5 to 15 gives (15, 0.05).
    // A mesh flat in z gives 0 instead of a division by zero.
    _gl.Uniform2f(at.CurveSpan, bounds.Max().z, length > 0.0f ? 1.0f / length : 0.0f);
    _gl.Uniform4f(at.UvTransform, s.UvTransform.x, s.UvTransform.y, s.UvTransform.z, s.UvTransform.w);
    _gl.Uniform4f(at.Color, s.MaterialColor.r, s.MaterialColor.g, s.MaterialColor.b, s.MaterialColor.a);
    _gl.Uniform2f(at.BlurStep, s.BlurStep.x, s.BlurStep.y);
    _state.Uniform(at.Texture, 0);
    if (lit) {
        // The direction is normalised here, so the public field may have any length.
        const Vector3 d = LightDirection.Normalized();
        _gl.Uniform3f(at.LightDirection, d.x, d.y, d.z);
        _gl.Uniform3f(at.LightColor, LightColor.r, LightColor.g, LightColor.b);
        _gl.Uniform3f(at.Ambient, AmbientColor.r, AmbientColor.g, AmbientColor.b);
        // Black adds no light, so it stands for a material without emission.
        const Color e = mat && mat->HasProperty("_EmissionColor") ? mat->GetColor("_EmissionColor") : Color::black;
        _gl.Uniform3f(at.Emission, e.r, e.g, e.b);
    }
    _state.ActiveTexture(GL_TEXTURE0);
    _state.BindTexture(s.Texture);

    // Triangles are clockwise seen from the front; a mirrored object turns them round.
    if (!skybox) {
        _state.Enable(GL_CULL_FACE);
        _state.CullFace(GL_BACK);
        // A scale of (-1, 1, 1) has a negative determinant, so the front faces then run
        // counter-clockwise. Without the switch the mirrored object would show its inside.
        _state.FrontFace(Determinant3(model) < 0.0f ? GL_CCW : GL_CW);
    }
    // A sky that wrote depth could hide objects beyond its shape, so writing is off for this draw
    // and then put back to what the pass uses.
    if (skybox) _state.DepthMask(false);
    _state.BindVertexArray(buffers->Vao);
    _gl.DrawElements(GL_TRIANGLES, buffers->IndexCount, GL_UNSIGNED_INT, nullptr);
    ++_stats.DrawCalls;
    if (skybox) _state.DepthMask(depthWrite);
    // Batched geometry relies on culling being off, since flipped sprites and trails may face
    // either way.
    _state.Disable(GL_CULL_FACE);
}

// Draws the trail as a ribbon that turns towards the camera, with two vertices per point and one
// quad between neighbours.
void GlRenderer::DrawTrail(TrailRenderer& tr) {
    const int n = tr.PositionCount();
    // One point has no direction, and the divisions by n - 1 below need at least two.
    if (n < 2) return;
    const Material* mat = tr.SharedMaterial().get();
    const std::shared_ptr<Texture2D> tex = mat ? mat->MainTexture() : nullptr;
    BatchState state;
    MaterialState(mat, _textures.Get(tex), SizeOf(tex), state);
    _batch.SetState(state);
    // Neighbouring quads share their edge: 5 points need 10 vertices and 24 indices.
    const uint32_t first = _batch.Reserve(static_cast<size_t>(n) * 2);
    const bool ortho = _camera && _camera->Orthographic();
    for (int i = 0; i < n; ++i) {
        const Vector3 p = tr.GetPosition(i);
        // The direction at a point comes from its two neighbours, which smooths corners; at the
        // ends the point itself stands in for the missing one.
        const Vector3 prev = tr.GetPosition(std::max(i - 1, 0));
        const Vector3 next = tr.GetPosition(std::min(i + 1, n - 1));
        // An orthographic camera looks the same way everywhere, so its direction is used instead
        // of its position.
        const Vector3 toCamera = ortho ? -_cameraForward : (_cameraPosition - p);
        Vector3 side = Vector3::Cross(next - prev, toCamera);
        // When neighbours coincide or the trail runs straight at the camera, the cross product has
        // no direction to normalise and the camera's up is used.
        side = side.SqrMagnitude() > 1e-12f ? side.Normalized() : _cameraUp;
        // Index 0 is the oldest point: t runs from 1 there to 0 at the newest.
        const float t = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        // Half the width goes to each side, so the ribbon is centred on the points.
        const float half = tr.WidthAt(t) * 0.5f;
        const Color c = tr.ColorAt(t);
        const Vector3 a = p + side * half;
        const Vector3 b = p - side * half;
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        const uint32_t k = first + static_cast<uint32_t>(i) * 2;
        _batch.Vertex(k) = {a.x, a.y, a.z, u, 1.0f, c.r, c.g, c.b, c.a};
        _batch.Vertex(k + 1) = {b.x, b.y, b.z, u, 0.0f, c.r, c.g, c.b, c.a};
        if (i > 0) {
            // The previous point's pair; the first point has none and only places its vertices.
            const uint32_t j = k - 2;
            const uint32_t idx[6] = {j, j + 1, k + 1, j, k + 1, k};
            for (uint32_t q : idx) _batch.AddIndex(q);
        }
    }
}

// Draws each particle as a square facing the camera. The colour is in the vertices and not in the
// state, so systems drawn one after another share a run.
void GlRenderer::DrawParticles(ParticleSystem& ps) {
    BatchState state;
    state.Texture = _textures.Get(_dot);
    _batch.SetState(state);
    const auto& particles = ps.Particles();
    const uint32_t first = _batch.Reserve(particles.size() * 4);
    uint32_t k = first;
    for (const Particle& p : particles) {
        // Half the size goes each way from the centre: a particle of size 2 reaches 1 unit to
        // every side.
        const float h = p.Size * 0.5f;
        const Vector3 r = _cameraRight * h;
        const Vector3 u = _cameraUp * h;
        const Color& c = p.Tint;
        // The corners go round the square from the lower left, as AddQuadIndices expects: its
        // triangles are 0, 1, 2 and 0, 2, 3.
        const Vector3 c0 = p.Position - r - u, c1 = p.Position - r + u, c2 = p.Position + r + u,
                      c3 = p.Position + r - u;
        _batch.Vertex(k) = {c0.x, c0.y, c0.z, 0, 0, c.r, c.g, c.b, c.a};
        _batch.Vertex(k + 1) = {c1.x, c1.y, c1.z, 0, 1, c.r, c.g, c.b, c.a};
        _batch.Vertex(k + 2) = {c2.x, c2.y, c2.z, 1, 1, c.r, c.g, c.b, c.a};
        _batch.Vertex(k + 3) = {c3.x, c3.y, c3.z, 1, 0, c.r, c.g, c.b, c.a};
        _batch.AddQuadIndices(k);
        k += 4;
    }
}

// Keeps the layout of each text between frames and runs the generator only when something that
// moves glyphs has changed.
void GlRenderer::DrawTextMesh(TextMesh& tm) {
    const int size = tm.FontSize > 0 ? tm.FontSize : kDefaultTextMeshSize;
    CachedText& cache = _textCache[&tm];
    // An entry that has been drawn carries a frame number, so 0 marks a new one. Colour and
    // character size are absent from the test, because they are applied when drawing.
    if (cache.seen == 0 || cache.text != tm.Text || cache.fontSize != size ||
        cache.anchor != static_cast<int>(tm.Anchor) || cache.lineSpacing != tm.LineSpacing) {
        TextRun run;
        run.Text = tm.Text;
        // White is neutral: the text's own colour is multiplied in later, so changing it needs no
        // new layout.
        run.Color = Color::white;
        run.Size = size;
        TextGenerationSettings settings;
        // With an empty box and overflow both ways nothing wraps or is cut, and the anchor places
        // the text around the origin.
        settings.Bounds = Rect{0, 0, 0, 0};
        settings.FontSize = size;
        settings.LineSpacing = tm.LineSpacing;
        settings.Alignment = tm.Anchor;
        settings.HorizontalOverflow = HorizontalWrapMode::Overflow;
        settings.VerticalOverflow = VerticalWrapMode::Overflow;
        cache.layout = TextGenerator::Generate({run}, settings);
        cache.text = tm.Text;
        cache.fontSize = size;
        cache.anchor = static_cast<int>(tm.Anchor);
        cache.lineSpacing = tm.LineSpacing;
    }
    cache.seen = _frame;
    // Layout units are font pixels; CharacterSize world units per pixel row, then the object's transform.
    const Matrix4x4 m = tm.GetTransform()->LocalToWorldMatrix() *
                        Matrix4x4::Scale({tm.CharacterSize, tm.CharacterSize, tm.CharacterSize});
    BatchState state;
    state.Texture = _atlas.Texture();
    _batch.SetState(state);
    // Glyphs are rasterised at the layout size, whatever the distance; the matrix does all the
    // scaling.
    EmitGlyphs(cache.layout, m, 1.0f, tm.Color, 1.0f);
}

// Turns laid-out glyphs into textured quads. The caller sets the atlas texture as state first;
// pixelsPerUnit only decides how finely glyphs are rasterised, not how large they appear.
void GlRenderer::EmitGlyphs(const TextLayout& layout, const Matrix4x4& m, float pixelsPerUnit, Color tint,
                            float alpha) {
    const Font& font = Font::Default();
    if (!font.IsLoaded() || layout.Glyphs.empty()) return;
    const float ppu = std::max(pixelsPerUnit, 0.01f);
    const uint64_t generation = _atlas.Generation();
    for (const TextGlyph& g : layout.Glyphs) {
        // Blanks have no picture, and the layout has already left room for them.
        if (g.Codepoint == U' ' || g.Codepoint == U'\n' || g.Codepoint == U'\t') continue;
        const int raster =
            std::clamp(static_cast<int>(std::lround(static_cast<float>(g.Size) * ppu)), 1, kMaxRasterSize);
        const AtlasGlyph* a = _atlas.Get(font, g.Codepoint, raster);
        if (!a) continue;
        if (_atlas.Generation() != generation) {
            // The atlas started over; glyphs already batched were flushed against the old contents.
            _batch.SetState(_batch.State());
        }
        // Units per raster pixel: a glyph rasterised at size*ppu pixels covers size units.
        const float k = static_cast<float>(g.Size) / static_cast<float>(raster);
        // Bearings and sizes are in raster pixels and are scaled by k. Size 20 at 1.5 pixels per
        // unit is rasterised at 30, so k is 0.667 and a glyph 15 pixels wide covers 10 units. Size
        // 200 at 2 is held to 256, giving k = 0.78, so it keeps its size and only loses sharpness.
        const float x0 = g.Position.x + static_cast<float>(a->BearingX) * k;
        const float y1 = g.Position.y + static_cast<float>(a->BearingY) * k;
        const float x1 = x0 + static_cast<float>(a->Width) * k;
        const float y0 = y1 - static_cast<float>(a->Height) * k;
        // Italics are made by moving the top edge sideways by a fifth of the glyph's height.
        const float slant = g.Italic ? (y1 - y0) * 0.2f : 0.0f;
        Color c = g.Color * tint;
        c.a *= alpha;
        const int copies = g.Bold ? 2 : 1;
        // Bold draws the glyph a second time, shifted by at least one raster pixel: at raster 48
        // with k = 0.5 the shift is 2 pixels, or 1 unit.
        const float boldShift = std::max(1.0f, static_cast<float>(raster) / 24.0f) * k;
        for (int copy = 0; copy < copies; ++copy) {
            const float dx = copy * boldShift;
            const Vector3 p0 = Apply(m, x0 + dx, y0, 0.0f);
            const Vector3 p1 = Apply(m, x0 + dx + slant, y1, 0.0f);
            const Vector3 p2 = Apply(m, x1 + dx + slant, y1, 0.0f);
            const Vector3 p3 = Apply(m, x1 + dx, y0, 0.0f);
            // Reserved only after the atlas lookup, which can flush the batch and would take the
            // reservation with it.
            const uint32_t f = _batch.Reserve(4);
            _batch.Vertex(f) = {p0.x, p0.y, p0.z, a->U0, a->V0, c.r, c.g, c.b, c.a};
            _batch.Vertex(f + 1) = {p1.x, p1.y, p1.z, a->U0, a->V1, c.r, c.g, c.b, c.a};
            _batch.Vertex(f + 2) = {p2.x, p2.y, p2.z, a->U1, a->V1, c.r, c.g, c.b, c.a};
            _batch.Vertex(f + 3) = {p3.x, p3.y, p3.z, a->U1, a->V0, c.r, c.g, c.b, c.a};
            _batch.AddQuadIndices(f);
            ++_stats.Glyphs;
        }
    }
}

// The range is already in drawing order, so later widgets cover earlier ones.
void GlRenderer::DrawUiRange(size_t begin, size_t end, const UiView& view) {
    for (size_t i = begin; i < end; ++i) DrawGraphic(*_ui[i].graphic, view);
}

// Intersects all enabled masks from the graphic itself up to its root canvas, in screen pixels. It
// returns false and leaves the output alone when there is none.
bool GlRenderer::MaskRect(const Graphic& g, const UiView& view, Rect& out) const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (Transform* t = g.GetTransform(); t; t = t->Parent()) {
        UIBehaviour* mask = UIBehaviour::FindEnabled(t->GetGameObject(), UIBehaviour::kRectMask);
        if (mask) {
            RectTransform* rt = mask->GetRectTransform();
            if (rt) {
                // Starts inverted, so the first corner sets all four limits. A rotated mask ends
                // up as the upright box around its corners, since a scissor cannot turn.
                float mx0 = 1e30f, my0 = 1e30f, mx1 = -1e30f, my1 = -1e30f;
                for (const Vector3& wc : rt->GetWorldCorners()) {
                    const Vector3 s = view.camera ? view.camera->WorldToScreenPoint(wc) : wc;
                    mx0 = std::min(mx0, s.x);
                    my0 = std::min(my0, s.y);
                    mx1 = std::max(mx1, s.x);
                    my1 = std::max(my1, s.y);
                }
                if (!any) {
                    x0 = mx0, y0 = my0, x1 = mx1, y1 = my1;
                } else {
                    // Nested masks narrow each other: 0 to 100 and 50 to 200 leave 50 to 100.
                    x0 = std::max(x0, mx0), y0 = std::max(y0, my0), x1 = std::min(x1, mx1), y1 = std::min(y1, my1);
                }
                any = true;
            }
        }
        // Tested after the mask, so a mask on the root canvas itself still counts while anything
        // above it does not.
        if (UIBehaviour* c = UIBehaviour::FindEnabled(t->GetGameObject(), UIBehaviour::kCanvas)) {
            if (static_cast<Canvas*>(c)->IsRootCanvas()) break;
        }
    }
    if (!any) return false;
    // Masks that do not overlap give an empty rect instead of a negative one: 120 to 100 becomes
    // 120 to 120, and the graphic is skipped.
    out = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    return true;
}

// Draws one widget. It works out the clip first, then turns a text, a raw image or an image into
// geometry; other kinds of graphic draw nothing.
void GlRenderer::DrawGraphic(Graphic& g, const UiView& view) {
    RectTransform* rt = g.GetRectTransform();
    if (!rt) return;
    const Color drawColor = g.DrawColor();
    if (drawColor.a <= 0.0f) return;
    ++_stats.Graphics;

    BatchState state;
    Rect mask;
    if (MaskRect(g, view, mask)) {
        // Clip to the mask within the camera's viewport.
        const int mx0 = std::max(view.viewportX, static_cast<int>(std::floor(mask.XMin() + 0.5f)));
        // Edges are rounded like those of neighbouring masks, halves upwards, so 10.5 becomes 11
        // for both and they neither overlap nor leave a gap.
        const int my0 = std::max(view.viewportY, static_cast<int>(std::floor(mask.YMin() + 0.5f)));
        const int mx1 = std::min(view.viewportX + view.viewportW, static_cast<int>(std::floor(mask.XMax() + 0.5f)));
        const int my1 = std::min(view.viewportY + view.viewportH, static_cast<int>(std::floor(mask.YMax() + 0.5f)));
        // Nothing would be visible, and a scissor of negative size is an error in GL.
        if (mx1 <= mx0 || my1 <= my0) return;
        state.Clip = true;
        state.ClipX = mx0;
        state.ClipY = my0;
        state.ClipW = mx1 - mx0;
        state.ClipH = my1 - my0;
    }
    const Matrix4x4& m = rt->LocalToWorldMatrix();
    _geometry.Clear();

    if (auto* text = dynamic_cast<Text*>(&g)) {
        state.Texture = _atlas.Texture();
        _batch.SetState(state);
        // The length of the first column is the horizontal scale. On an overlay canvas one world
        // unit is one pixel, so this is already the raster density.
        float ppu = Column(m, 0).Magnitude();
        if (view.camera) {
            const Canvas* root = g.RootCanvas();
            const float rootScale = root ? Column(root->GetTransform()->LocalToWorldMatrix(), 0).Magnitude() : 1.0f;
            // Under a camera, world units are not pixels, so the root's own scale is divided out
            // and its scale factor put in: 0.02 / 0.01 * 1.5 = 3 pixels per unit. A root scaled to
            // zero falls back to 1.
            ppu = rootScale > 0.0f ? ppu / rootScale * (root ? root->ScaleFactor() : 1.0f) : 1.0f;
        }
        const Color tint = g.Tint();
        // Tint and alpha are passed separately instead of the combined colour, because each glyph
        // has a colour of its own to multiply.
        const float alpha = g.RendererAlpha() * CanvasGroup::EffectiveAlpha(g.GetGameObject());
        EmitGlyphs(text->Layout(), m, ppu, tint, alpha);
        return;
    }
    if (auto* raw = dynamic_cast<RawImage*>(&g)) {
        state.Texture = _textures.Get(raw->Texture());
        // Fills in the material's fields but keeps the clip set above.
        if (g.Material) MaterialState(g.Material.get(), state.Texture, SizeOf(raw->Texture()), state);
        _batch.SetState(state);
        _geometry.AddQuad(rt->Rect(), raw->UvRect());
        EmitGeometry(m, drawColor);
        return;
    }
    auto* image = dynamic_cast<Image*>(&g);
    if (!image) return;
    const auto& sprite = image->Sprite();
    // A missing sprite passes a null texture on, so an image without a sprite still draws its rect
    // in its colour.
    state.Texture = _textures.Get(sprite ? sprite->Texture() : nullptr);
    if (g.Material) {
        // The blur steps in texels of the sprite's own texture.
        MaterialState(g.Material.get(), state.Texture, SizeOf(sprite ? sprite->Texture() : nullptr), state);
    }
    _batch.SetState(state);
    const Rect uv = sprite ? UvOf(*sprite) : Rect{0, 0, 1, 1};
    const Rect r = image->DrawingRect();
    // The lower limit keeps the divisions for borders and tiles finite.
    const float ppu = std::max(image->PixelsPerUnit(), 1e-4f);
    switch (image->Type()) {
        case ImageType::Simple:
            _geometry.AddQuad(r, uv);
            break;
        case ImageType::Sliced:
        case ImageType::Tiled: {
            // Without a sprite there are no borders or tiles, so the whole rect becomes one quad.
            if (!sprite) {
                _geometry.AddQuad(r, uv);
                break;
            }
            const Vector4 b = sprite->Border();
            // Borders go from sprite pixels to canvas units: 12 pixels at 2 per unit are 6.
            const Vector4 border{b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu};
            if (image->Type() == ImageType::Sliced) {
                _geometry.AddSliced(r, uv, border, UvBorderOf(*sprite), image->FillCenter());
            } else {
                const Rect tr = sprite->TextureRect();
                // One tile is the sprite's rect in canvas units: 64 x 32 pixels at 2 per unit
                // repeat every 32 x 16.
                _geometry.AddTiled(r, uv, border, UvBorderOf(*sprite), {tr.width / ppu, tr.height / ppu},
                                   image->FillCenter());
            }
            break;
        }
        case ImageType::Filled:
            _geometry.AddFilled(r, uv, image->FillMethod(), image->FillOrigin(), image->FillAmount(),
                                image->FillClockwise());
            break;
    }
    // A fill that produced no triangles ends here without touching the batch's vertices.
    EmitGeometry(m, drawColor);
}

}  // namespace Engine
