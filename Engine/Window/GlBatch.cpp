/*
 * Gathers vertices and indices in memory until the state or the view changes, then sends them to
 * GL as one indexed draw. Callers set the state first, then reserve vertices, fill them and add
 * indices; a flush in between would drop the reservation. Each flush takes the next set of buffers
 * of the frame, and BeginFrame rewinds to the first, so the same run tends to meet the same
 * buffers in the next frame. GL state goes through the shared GlState, which other passes use too.
 */
#include "Engine/Window/GlBatch.h"

#include <cstddef>
#include <cstring>

namespace Engine {

GlBatch::GlBatch(GlState& state, const GlShaderLibrary& shaders) : _state(state), _gl(state.Gl()), _shaders(shaders) {
    // Room for 1024 quads before the first growth: 4096 / 4 vertices and 6144 / 6 indices.
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

GlBatch::~GlBatch() {
    for (const RunBuffers& r : _runs) {
        _gl.DeleteBuffers(1, &r.vbo);
        _gl.DeleteBuffers(1, &r.ibo);
        // GlState hears of the array before GL frees its name, since GL may hand the same name out
        // again later.
        _state.Deleting(0, r.vao);
        _gl.DeleteVertexArrays(1, &r.vao);
    }
}

// The attribute layout and the index buffer binding are recorded in the vertex array, so Flush
// only has to bind the array to draw.
GlBatch::RunBuffers GlBatch::MakeRunBuffers() const {
    RunBuffers r;
    _gl.GenVertexArrays(1, &r.vao);
    _gl.GenBuffers(1, &r.vbo);
    _gl.GenBuffers(1, &r.ibo);
    _state.BindVertexArray(r.vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, r.vbo);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo);
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    _gl.EnableVertexAttribArray(GlProgram::kPosition);
    _gl.VertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(BatchVertex, X)));
    _gl.EnableVertexAttribArray(GlProgram::kUv);
    _gl.VertexAttribPointer(GlProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(BatchVertex, U)));
    _gl.EnableVertexAttribArray(GlProgram::kColor);
    _gl.VertexAttribPointer(GlProgram::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(BatchVertex, R)));
    return r;
}

void GlBatch::BeginFrame() {
    _drawCalls = 0;
    _nextRun = 0;
}

void GlBatch::ForgetUploads() {
    for (RunBuffers& r : _runs) {
        // An empty index copy fails the comparison in Flush, which forces the upload; the GL
        // buffers and their capacities stay.
        r.vertices.clear();
        r.indices.clear();
    }
}

void GlBatch::Begin(const Matrix4x4& view, const Matrix4x4& projection) {
    // Must come before the matrices change, because Apply reads them at flush time and the pending
    // triangles belong to the old view.
    Flush();
    _view = view;
    _projection = projection;
}

void GlBatch::SetState(const BatchState& state) {
    if (state == _run) return;
    Flush();
    _run = state;
}

uint32_t GlBatch::Reserve(size_t vertices) {
    // The slots may still hold vertices of an earlier run, so the caller has to write each one.
    // Growing can move the storage: a reference from Vertex does not survive the next Reserve.
    const auto first = static_cast<uint32_t>(_used);
    _used += vertices;
    if (_vertices.size() < _used) _vertices.resize(_used);
    return first;
}

void GlBatch::AddQuadIndices(uint32_t f) {
    const uint32_t idx[6] = {f, f + 1, f + 2, f, f + 2, f + 3};
    _indices.insert(_indices.end(), idx, idx + 6);
}

void GlBatch::Apply() {
    const bool blur = Blurs();
    const Vector4& uv = _run.UvTransform;
    // With no bend and an identity UV transform the cheaper program does, and its extra uniforms
    // need not be set.
    const bool flat = !blur && _run.Curve.x == 0.0f && _run.Curve.y == 0.0f && uv.x == 1.0f && uv.y == 1.0f &&
                      uv.z == 0.0f && uv.w == 0.0f;
    const GlProgram& program = blur ? _shaders.Blur : (flat ? _shaders.FlatBatch : _shaders.Batch);
    const GlShaderLibrary::Locations& at = blur ? _shaders.BlurAt : (flat ? _shaders.FlatBatchAt : _shaders.BatchAt);
    _state.UseProgram(program.Id());
    _state.Uniform(at.View, _view.m);
    _state.Uniform(at.Projection, _projection.m);
    if (!flat) {
        _state.Uniform(at.Model, Matrix4x4::identity.m);
        _gl.Uniform2f(at.Curve, _run.Curve.x, _run.Curve.y);
        // Batched vertices are already in world space: no span, the whole batch bends by Curve.
        _gl.Uniform2f(at.CurveSpan, 0.0f, 0.0f);
        _gl.Uniform4f(at.UvTransform, uv.x, uv.y, uv.z, uv.w);
    }
    if (blur) {
        const Color& c = _run.MaterialColor;
        _gl.Uniform4f(at.Color, c.r, c.g, c.b, c.a);
        _gl.Uniform2f(at.BlurStep, _run.BlurStep.x, _run.BlurStep.y);
    }
    _state.Uniform(at.Texture, 0);
    _state.ActiveTexture(GL_TEXTURE0);
    _state.BindTexture(_run.Texture);
    if (_run.Clip) {
        _state.Enable(GL_SCISSOR_TEST);
        _state.Scissor(_run.ClipX, _run.ClipY, _run.ClipW, _run.ClipH);
    } else {
        _state.Disable(GL_SCISSOR_TEST);
    }
}

void GlBatch::Flush() {
    if (_indices.empty()) {
        // Vertices reserved without any index are dropped here.
        _used = 0;
        return;
    }
    Apply();
    const Color& tint = _run.MaterialColor;
    // The tint is multiplied into the vertices because only the blur program is given a colour
    // uniform. Doing it in place is fine, as the vertices are discarded after the draw.
    if (!Blurs() && tint != Color::white) {
        for (size_t i = 0; i < _used; ++i) {
            BatchVertex& v = _vertices[i];
            v.R *= tint.r, v.G *= tint.g, v.B *= tint.b, v.A *= tint.a;
        }
    }
    // The n-th run of a frame has buffers of its own that remember what they were given: a run that is byte for
    // byte what its buffers hold (a scene standing still) is drawn from them without an upload.
    if (_nextRun == _runs.size()) _runs.push_back(MakeRunBuffers());
    RunBuffers& run = _runs[_nextRun++];
    _state.BindVertexArray(run.vao);
    // The comparison is made after tinting, so a changed material colour counts as changed
    // geometry.
    const bool same = !run.indices.empty() && run.vertices.size() == _used && run.indices == _indices &&
                      std::memcmp(run.vertices.data(), _vertices.data(), _used * sizeof(BatchVertex)) == 0;
    if (!same) {
        const size_t vbytes = _used * sizeof(BatchVertex);
        const size_t ibytes = _indices.size() * sizeof(uint32_t);
        _gl.BindBuffer(GL_ARRAY_BUFFER, run.vbo);
        // Orphaning the store lets the driver hand out fresh memory instead of waiting for the last draw from it.
        if (vbytes > run.vboCapacity) run.vboCapacity = vbytes * 2;
        // Capacity doubles past the need: a run of 1000 bytes in a new buffer gets 2000, and later
        // runs up to that size keep it.
        _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.vboCapacity), nullptr, GL_STREAM_DRAW);
        _gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), _vertices.data());
        if (ibytes > run.iboCapacity) run.iboCapacity = ibytes * 2;
        _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.iboCapacity), nullptr, GL_STREAM_DRAW);
        _gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), _indices.data());
        run.vertices.assign(_vertices.begin(), _vertices.begin() + static_cast<std::ptrdiff_t>(_used));
        run.indices = _indices;
        ++_uploads;
    }
    // The range spares the driver a pass over the indices for their bounds.
    _gl.DrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(_used - 1), static_cast<GLsizei>(_indices.size()),
                          GL_UNSIGNED_INT, nullptr);
    ++_drawCalls;
    _used = 0;
    _indices.clear();
}

void GlBatch::DisableClip() {
    _state.Disable(GL_SCISSOR_TEST);
}

}  // namespace Engine
