#pragma once

#include "Engine/Window/GlApi.h"

#include <array>
#include <optional>
#include <vector>

namespace Engine {

// The GL state the renderer sets, as it last set it, so that a call that would change nothing is not made. Under a
// software driver every call reaches the driver with cold caches after the rasteriser's long wait, and a change
// that sets back what was there before still makes the next draw validate that state again. GL does not say when
// someone else changed it: whoever else draws with the context calls Forget before the renderer's next frame.
class GlState {
public:
    explicit GlState(const GlApi& gl) : _gl(gl) {}

    const GlApi& Gl() const { return _gl; }
    // Nothing is taken as known: every next call goes to GL.
    void Forget();

    // GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_DITHER and GL_SCISSOR_TEST are tracked; other caps go straight on.
    void Enable(GLenum cap) { SetCap(cap, true); }
    void Disable(GLenum cap) { SetCap(cap, false); }
    void BlendFuncSeparate(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha);
    void ColorMask(bool r, bool g, bool b, bool a);
    void DepthMask(bool write);
    void DepthFunc(GLenum func);
    void CullFace(GLenum face);
    void FrontFace(GLenum face);
    void Viewport(int x, int y, int w, int h);
    void Scissor(int x, int y, int w, int h);
    void ClearColor(float r, float g, float b, float a);

    void UseProgram(GLuint program);
    void ActiveTexture(GLenum unit);
    // On the active unit; only unit 0 is tracked.
    void BindTexture(GLuint texture);
    void BindVertexArray(GLuint vao);
    // For names about to be deleted: GL drops a deleted texture's or array's binding, so a later name of the same
    // number must not be taken as bound.
    void Deleting(GLuint texture, GLuint vao);

    // Uniforms of the program in use (they stay with the program, so they are remembered per program).
    void Uniform(GLint location, const float (&matrix)[16]);
    void Uniform(GLint location, int value);

private:
    // True (and `value` kept) when `value` is not what `known` holds.
    template <typename T>
    static bool Changes(std::optional<T>& known, const T& value) {
        if (known && *known == value) return false;
        known = value;
        return true;
    }
    void SetCap(GLenum cap, bool on);
    struct UniformValue {
        GLuint program;
        GLint location;
        std::array<float, 16> value;
    };
    // The remembered value of `location` in the program in use, made if new; null for location -1.
    UniformValue* Slot(GLint location, bool& known);

    const GlApi& _gl;
    // Empty: not known.
    std::array<std::optional<bool>, 5> _caps;
    std::optional<std::array<GLenum, 4>> _blend;
    std::optional<std::array<bool, 4>> _colorMask;
    std::optional<bool> _depthMask;
    std::optional<GLenum> _depthFunc, _cullFace, _frontFace, _activeTexture;
    std::optional<std::array<int, 4>> _viewport, _scissor;
    std::optional<std::array<float, 4>> _clearColor;
    std::optional<GLuint> _program, _vao;
    // Unit 0's.
    std::optional<GLuint> _texture;
    std::vector<UniformValue> _uniforms;
};

}  // namespace Engine
