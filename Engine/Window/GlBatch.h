#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Matrix4x4.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector4.h"
#include "Engine/Window/GlShaderLibrary.h"
#include "Engine/Window/GlState.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct BatchVertex {
    float X, Y, Z;
    float U, V;
    float R, G, B, A;
};

// What a run of batched triangles shares: one texture, the material's uniforms and the clip rect. Geometry with
// a different state ends the run.
struct BatchState {
    GLuint Texture = 0;
    Color MaterialColor = Color::white;
    Vector2 Curve;
    Vector4 UvTransform{1.0f, 1.0f, 0.0f, 0.0f};
    Vector2 BlurStep;
    bool Clip = false;
    int ClipX = 0, ClipY = 0, ClipW = 0, ClipH = 0;

    friend bool operator==(const BatchState& a, const BatchState& b) {
        return a.Texture == b.Texture && a.MaterialColor == b.MaterialColor && a.Curve == b.Curve &&
               a.UvTransform == b.UvTransform && a.BlurStep == b.BlurStep && a.Clip == b.Clip &&
               (!a.Clip || (a.ClipX == b.ClipX && a.ClipY == b.ClipY && a.ClipW == b.ClipW && a.ClipH == b.ClipH));
    }
};

// Collects world-space triangles (sprites, UI, text, particles, trails) and draws each run of one state with one
// call through the batch program. The vectors and GL buffers grow to the largest frame and are then reused, so a
// steady frame allocates nothing here, and a run drawn as it was in the last frame uploads nothing.
class GlBatch {
public:
    GlBatch(GlState& state, const GlShaderLibrary& shaders);
    ~GlBatch();
    GlBatch(const GlBatch&) = delete;
    GlBatch& operator=(const GlBatch&) = delete;

    // Starts drawing for one view (flushes what was pending for the previous one).
    void Begin(const Matrix4x4& view, const Matrix4x4& projection);
    // Flushes when `state` differs from the current one.
    void SetState(const BatchState& state);
    const BatchState& State() const { return _run; }
    // Room for `vertices` more vertices; returns the index of the first one (indices passed to AddIndex are
    // absolute).
    uint32_t Reserve(size_t vertices);
    BatchVertex& Vertex(uint32_t index) { return _vertices[index]; }
    void AddIndex(uint32_t i) { _indices.push_back(i); }
    void AddQuadIndices(uint32_t first);
    void Flush();

    // The scissor state the batch left behind, for passes that clip on their own.
    void DisableClip();
    int DrawCalls() const { return _drawCalls; }
    // Runs whose geometry went to GL since the batch was made; the others were drawn from what their buffers held.
    uint64_t Uploads() const { return _uploads; }
    // Counts draw calls from zero and hands out the runs' buffers from the first again.
    void BeginFrame();
    // Every run uploads its geometry again, as if the buffers held nothing (for a trace of the GL calls).
    void ForgetUploads();

private:
    struct RunBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
        size_t vboCapacity = 0, iboCapacity = 0;
        // What the buffers hold.
        std::vector<BatchVertex> vertices;
        std::vector<uint32_t> indices;
    };
    RunBuffers MakeRunBuffers() const;
    void Apply();
    bool Blurs() const { return _run.BlurStep.x != 0.0f || _run.BlurStep.y != 0.0f; }

    GlState& _state;
    const GlApi& _gl;
    const GlShaderLibrary& _shaders;
    std::vector<RunBuffers> _runs;
    size_t _nextRun = 0;
    uint64_t _uploads = 0;
    std::vector<BatchVertex> _vertices;
    std::vector<uint32_t> _indices;
    size_t _used = 0;
    BatchState _run;
    Matrix4x4 _view;
    Matrix4x4 _projection;
    int _drawCalls = 0;
};

}  // namespace Engine
