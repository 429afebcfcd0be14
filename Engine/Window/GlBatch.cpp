#include "Engine/Window/GlBatch.h"

#include <cstddef>

namespace Engine {

GlBatch::GlBatch(const GlApi& gl, const GlShaderLibrary& shaders) : _gl(gl), _shaders(shaders) {
    _gl.GenVertexArrays(1, &_vao);
    _gl.GenBuffers(1, &_vbo);
    _gl.GenBuffers(1, &_ibo);
    _gl.BindVertexArray(_vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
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
    _gl.BindVertexArray(0);
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

GlBatch::~GlBatch() {
    _gl.DeleteBuffers(1, &_vbo);
    _gl.DeleteBuffers(1, &_ibo);
    _gl.DeleteVertexArrays(1, &_vao);
}

void GlBatch::Begin(const Matrix4x4& view, const Matrix4x4& projection) {
    Flush();
    _view = view;
    _projection = projection;
}

void GlBatch::SetState(const BatchState& state) {
    if (state == _state) return;
    Flush();
    _state = state;
}

uint32_t GlBatch::Reserve(size_t vertices) {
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
    const GlProgram& program = blur ? _shaders.Blur : _shaders.Batch;
    const GlShaderLibrary::Locations& at = blur ? _shaders.BlurAt : _shaders.BatchAt;
    program.Use();
    program.Set(at.Model, Matrix4x4::identity);
    program.Set(at.View, _view);
    program.Set(at.Projection, _projection);
    _gl.Uniform2f(at.Curve, _state.Curve.x, _state.Curve.y);
    // Batched vertices are already in world space: no span, the whole batch bends by Curve.
    _gl.Uniform2f(at.CurveSpan, 0.0f, 0.0f);
    _gl.Uniform4f(at.UvTransform, _state.UvTransform.x, _state.UvTransform.y, _state.UvTransform.z,
                  _state.UvTransform.w);
    if (blur) {
        const Color& c = _state.MaterialColor;
        _gl.Uniform4f(at.Color, c.r, c.g, c.b, c.a);
        _gl.Uniform2f(at.BlurStep, _state.BlurStep.x, _state.BlurStep.y);
    }
    _gl.Uniform1i(at.Texture, 0);
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindTexture(GL_TEXTURE_2D, _state.Texture);
    if (_state.Clip) {
        if (!_clipOn) _gl.Enable(GL_SCISSOR_TEST);
        _clipOn = true;
        _gl.Scissor(_state.ClipX, _state.ClipY, _state.ClipW, _state.ClipH);
    } else if (_clipOn) {
        _gl.Disable(GL_SCISSOR_TEST);
        _clipOn = false;
    }
}

void GlBatch::Flush() {
    if (_indices.empty()) {
        _used = 0;
        return;
    }
    Apply();
    const Color& tint = _state.MaterialColor;
    if (!Blurs() && tint != Color::white) {
        for (size_t i = 0; i < _used; ++i) {
            BatchVertex& v = _vertices[i];
            v.R *= tint.r, v.G *= tint.g, v.B *= tint.b, v.A *= tint.a;
        }
    }
    _gl.BindVertexArray(_vao);
    const size_t vbytes = _used * sizeof(BatchVertex);
    const size_t ibytes = _indices.size() * sizeof(uint32_t);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Orphaning the store each run lets the driver hand out fresh memory instead of waiting for the last draw.
    if (vbytes > _vboCapacity) _vboCapacity = vbytes * 2;
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboCapacity), nullptr, GL_STREAM_DRAW);
    _gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), _vertices.data());
    if (ibytes > _iboCapacity) _iboCapacity = ibytes * 2;
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_iboCapacity), nullptr, GL_STREAM_DRAW);
    _gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), _indices.data());
    _gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_INT, nullptr);
    _gl.BindVertexArray(0);
    ++_drawCalls;
    _used = 0;
    _indices.clear();
}

void GlBatch::DisableClip() {
    if (_clipOn) _gl.Disable(GL_SCISSOR_TEST);
    _clipOn = false;
}

}  // namespace Engine
