/*
 * Filters GL calls: a setter compares its arguments with the remembered value, stores them if they
 * differ and only then calls GL. An empty optional differs from any value, so the first call after
 * construction or Forget goes through. Order matters in two places: uniforms are filed under the
 * program last given to UseProgram, and a texture binding is remembered only while unit 0 is known
 * to be active.
 */
#include "Engine/Window/GlState.h"

#include <cstring>

namespace Engine {
namespace {
// The result indexes _caps, which has five places, so a further case needs a larger array as well.
// -1 marks a capability that is not remembered.
int CapIndex(GLenum cap) {
    switch (cap) {
        case GL_BLEND:
            return 0;
        case GL_CULL_FACE:
            return 1;
        case GL_DEPTH_TEST:
            return 2;
        case GL_DITHER:
            return 3;
        case GL_SCISSOR_TEST:
            return 4;
        default:
            return -1;
    }
}
}  // namespace

void GlState::Forget() {
    _caps = {};
    _blend.reset();
    _colorMask.reset();
    _depthMask.reset();
    _depthFunc.reset();
    _cullFace.reset();
    _frontFace.reset();
    _activeTexture.reset();
    _viewport.reset();
    _scissor.reset();
    _clearColor.reset();
    _program.reset();
    _vao.reset();
    _texture.reset();
    // Another user may have set uniforms of these programs too.
    _uniforms.clear();
}

void GlState::SetCap(GLenum cap, bool on) {
    const int i = CapIndex(cap);
    // The index test comes first: for -1 the array is not touched and the call below is made each
    // time.
    if (i >= 0 && !Changes(_caps[static_cast<size_t>(i)], on)) return;
    if (on) {
        _gl.Enable(cap);
    } else {
        _gl.Disable(cap);
    }
}

void GlState::BlendFuncSeparate(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha) {
    if (Changes(_blend, {srcRgb, dstRgb, srcAlpha, dstAlpha}))
        _gl.BlendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
}

void GlState::ColorMask(bool r, bool g, bool b, bool a) {
    if (Changes(_colorMask, {r, g, b, a})) _gl.ColorMask(r, g, b, a);
}

void GlState::DepthMask(bool write) {
    if (Changes(_depthMask, write)) _gl.DepthMask(write ? GL_TRUE : GL_FALSE);
}

void GlState::DepthFunc(GLenum func) {
    if (Changes(_depthFunc, func)) _gl.DepthFunc(func);
}

void GlState::CullFace(GLenum face) {
    if (Changes(_cullFace, face)) _gl.CullFace(face);
}

void GlState::FrontFace(GLenum face) {
    if (Changes(_frontFace, face)) _gl.FrontFace(face);
}

void GlState::Viewport(int x, int y, int w, int h) {
    if (Changes(_viewport, {x, y, w, h})) _gl.Viewport(x, y, w, h);
}

void GlState::Scissor(int x, int y, int w, int h) {
    if (Changes(_scissor, {x, y, w, h})) _gl.Scissor(x, y, w, h);
}

void GlState::ClearColor(float r, float g, float b, float a) {
    if (Changes(_clearColor, {r, g, b, a})) _gl.ClearColor(r, g, b, a);
}

void GlState::UseProgram(GLuint program) {
    if (Changes(_program, program)) _gl.UseProgram(program);
}

void GlState::ActiveTexture(GLenum unit) {
    if (!Changes(_activeTexture, unit)) return;
    _gl.ActiveTexture(unit);
    // The binding known is unit 0's.
    if (unit != GL_TEXTURE0) _texture.reset();
}

void GlState::BindTexture(GLuint texture) {
    // An unknown active unit also counts as different from GL_TEXTURE0 here. The bind is then sent
    // but not recorded, since it may have landed on another unit.
    if (_activeTexture != GL_TEXTURE0) {
        _gl.BindTexture(GL_TEXTURE_2D, texture);
        return;
    }
    if (Changes(_texture, texture)) _gl.BindTexture(GL_TEXTURE_2D, texture);
}

void GlState::BindVertexArray(GLuint vao) {
    if (Changes(_vao, vao)) _gl.BindVertexArray(vao);
}

// Zero means that no such name is being deleted. If texture 7 is bound and deleted without this,
// GenTextures may hand out 7 again and BindTexture would skip the bind it needs.
void GlState::Deleting(GLuint texture, GLuint vao) {
    if (texture != 0 && _texture == texture) _texture.reset();
    if (vao != 0 && _vao == vao) _vao.reset();
}

// `known` separates a fresh slot, whose value is all zeros, from one that was really sent; without
// it a first upload of zero would be skipped. The pointer goes into a vector that may grow, so it
// is good only until the next new slot is added.
GlState::UniformValue* GlState::Slot(GLint location, bool& known) {
    known = false;
    // With no program known the uniform has no owner to be filed under; callers then send it
    // without recording it.
    if (location < 0 || !_program) return nullptr;
    for (UniformValue& u : _uniforms) {
        if (u.program == *_program && u.location == location) {
            known = true;
            return &u;
        }
    }
    return &_uniforms.emplace_back(UniformValue{*_program, location, {}});
}

void GlState::Uniform(GLint location, const float (&matrix)[16]) {
    bool known = false;
    UniformValue* u = Slot(location, known);
    // Compares bytes, not numbers: 0.0 and -0.0 count as different, which costs at most one extra
    // call.
    if (u && known && std::memcmp(u->value.data(), matrix, sizeof matrix) == 0) return;
    _gl.UniformMatrix4fv(location, 1, GL_FALSE, matrix);
    if (u) std::memcpy(u->value.data(), matrix, sizeof matrix);
}

void GlState::Uniform(GLint location, int value) {
    bool known = false;
    UniformValue* u = Slot(location, known);
    // Integers share the float storage of the matrices and use its first element; values up to
    // 16777216 in size are held exactly.
    const auto asFloat = static_cast<float>(value);
    if (u && known && u->value[0] == asFloat) return;
    _gl.Uniform1i(location, value);
    if (u) u->value[0] = asFloat;
}

}  // namespace Engine
