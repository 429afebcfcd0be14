#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Matrix4x4.h"
#include "Engine/Core/Math/Rect.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/TextLayout.h"
#include "Engine/Window/GlBatch.h"
#include "Engine/Window/GlMeshCache.h"
#include "Engine/Window/GlShaderLibrary.h"
#include "Engine/Window/GlState.h"
#include "Engine/Window/GlTextureCache.h"
#include "Engine/Window/GlyphAtlas.h"
#include "Engine/Window/ImageGeometry.h"

#include <boost/container/small_vector.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Camera;
class Canvas;
class Material;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TextMesh;
class TrailRenderer;
class Window;

// The GL backend's render step (frame phase 11). Every enabled camera, by depth, draws into its pixel rect
// (the split screen's eyes side by side): clear as its flags say, then the objects on layers in its culling mask
// and inside its view - opaque meshes first, then sprites, transparent meshes, particles, trails, text meshes and
// the camera's and the world's canvases, ordered by sorting layer, sorting order and distance. Overlay canvases
// (and camera canvases without a camera) draw last over the whole screen. The window's context must be current
// on this thread for the renderer's whole life.
class GlRenderer : public EngineSystem {
public:
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shaders did not build (Error() says why); such a renderer draws nothing.
    bool Ok() const { return _ok; }
    const std::string& Error() const { return _error; }

    void Render() override;

    // The one directional light of lit meshes (direction the light travels, world space).
    Vector3 LightDirection{0.3f, -1.0f, 0.45f};
    Color LightColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color AmbientColor{0.45f, 0.45f, 0.5f, 1.0f};

    struct FrameStats {
        int Cameras = 0;
        int DrawCalls = 0;
        int Sprites = 0;
        int Meshes = 0;
        int Graphics = 0;
        int Glyphs = 0;
    };
    const FrameStats& LastFrame() const { return _stats; }
    const GlTextureCache& Textures() const { return _textures; }
    const GlBatch& Batch() const { return _batch; }
    // The next frame uploads all of its batched geometry, none of it taken as already in GL.
    void ForgetUploadedGeometry() { _batch.ForgetUploads(); }
    // The renderer takes the GL state it set as still there at its next frame; whoever else sets GL state on
    // this context (another drawing, a capture of the calls) calls this before that frame.
    void ForgetGlState() { _state.Forget(); }
    const GlMeshCache& Meshes() const { return _meshes; }
    const GlyphAtlas& Atlas() const { return _atlas; }

private:
    enum class Kind { Sprite, Mesh, Trail, Particles, TextMesh, Canvas };
    struct SceneObject {
        Kind kind;
        void* object;
        int layer;
        // Index into _renderers, -1 for what is not a renderer.
        int slot;
    };
    struct DrawItem {
        int queue;
        int sortingLayer;
        int sortingOrder;
        float distance;
        int seq;
        Kind kind;
        void* object;
        int slot;

        // Exact, the distance included: a sorted list is reused only for the very same items.
        friend bool operator==(const DrawItem&, const DrawItem&) = default;
    };
    // A camera's lists as they were before and after their last sort: the order is a function of the items
    // alone, so the same items take the same order without sorting again.
    struct SortedLists {
        std::vector<DrawItem> opaqueIn, opaqueOut, transparentIn, transparentOut;
    };
    // What a sprite's vertices were built from (the transform by its pose stamp) and the world-space vertices and
    // their indices (from 0) that came out; a plain quad is held inline, so a still sprite is one read.
    static constexpr size_t kSpriteInputs = 26;
    struct SpriteShape {
        uint64_t pose = 0;
        std::array<float, kSpriteInputs> inputs{};
        boost::container::small_vector<BatchVertex, 4> vertices;
        boost::container::small_vector<uint32_t, 6> indices;
    };
    struct RendererEntry {
        Handle<Renderer> handle;
        Kind kind;
        SpriteShape shape;
    };
    struct UiEntry {
        int group;  // 0: drawn over the whole screen after the cameras; else 1 + index into _roots
        DrawOrderKey key;
        Graphic* graphic;
    };
    struct UiRoot {
        Canvas* canvas;
        size_t begin;
        size_t end;
    };
    // How a canvas's geometry reaches the screen: overlay (world units are pixels) or through a camera.
    struct UiView {
        const Camera* camera = nullptr;
        int viewportX = 0, viewportY = 0, viewportW = 0, viewportH = 0;
    };
    struct CachedText {
        std::string text;
        int fontSize = 0;
        int anchor = 0;
        float lineSpacing = 1.0f;
        TextLayout layout;
        uint64_t seen = 0;
    };

    void CollectScene();
    void CollectUi();
    void RenderCamera(Camera& camera);
    void RenderOverlay();
    void ClearRect(int x, int y, int w, int h, bool color, bool depth, Color background);
    // The depth clears put off by ClearRect, done before the first draw that tests or writes depth.
    void ClearPendingDepth();

    void DrawSprite(SpriteRenderer& sprite, SpriteShape& shape);
    void DrawMesh(MeshRenderer& mesh, bool depthWrite);
    void DrawTrail(TrailRenderer& trail);
    void DrawParticles(ParticleSystem& particles);
    void DrawTextMesh(TextMesh& text);
    void DrawUiRange(size_t begin, size_t end, const UiView& view);
    void DrawGraphic(Graphic& graphic, const UiView& view);
    // Pushes _geometry through `m` into the batch with one colour.
    void EmitGeometry(const Matrix4x4& m, Color color);
    // Glyph quads of a laid-out text; `pixelsPerUnit` is how many raster pixels one local unit covers.
    void EmitGlyphs(const TextLayout& layout, const Matrix4x4& m, float pixelsPerUnit, Color tint, float alpha);
    // The state a material asks for (texture given separately; `textureSize` for the blur step).
    void MaterialState(const Material* material, GLuint texture, Vector2 textureSize, BatchState& state) const;
    // The curved-world bend of a material: its own curve plus the bend of the offset vector named.
    static Vector2 CurveOf(const Material& material, std::string_view offset);
    // The clip rect of the graphic's RectMask2D ancestors, in pixels; false when there is none.
    bool MaskRect(const Graphic& graphic, const UiView& view, Rect& out) const;

    Window& _window;
    const GlApi& _gl;
    GlState _state;
    GlShaderLibrary _shaders;
    GlBatch _batch;
    GlTextureCache _textures;
    GlMeshCache _meshes;
    GlyphAtlas _atlas;
    ImageGeometry _geometry;
    std::shared_ptr<Texture2D> _dot;
    bool _ok = false;
    std::string _error;

    std::vector<SceneObject> _scene;
    // Every registered renderer (Renderer::Registered() order) with its kind and a sprite's last shape, refreshed
    // when that list moves on.
    std::vector<RendererEntry> _renderers;
    std::vector<RendererEntry> _renderersBefore;
    // Where each live renderer of _renderersBefore is, filled only when the walk in step misses.
    std::unordered_map<const Renderer*, size_t> _beforeAt;
    uint64_t _renderersVersion = UINT64_MAX;
    std::vector<SortedLists> _sorted;
    size_t _cameraIndex = 0;
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    std::vector<UiEntry> _ui;
    std::vector<UiRoot> _roots;
    std::unordered_map<const TextMesh*, CachedText> _textCache;

    // The camera being drawn.
    const Camera* _camera = nullptr;
    Matrix4x4 _view;
    Matrix4x4 _projection;
    Vector3 _cameraPosition;
    Vector3 _cameraForward;
    Vector3 _cameraRight;
    Vector3 _cameraUp;

    FrameStats _stats;
    uint64_t _frame = 0;
    // No depth written since the last depth clear in the viewport being drawn.
    bool _depthClean = true;
    struct PixelRect {
        int x, y, w, h;
    };
    std::vector<PixelRect> _pendingDepthClears;
};

}  // namespace Engine
