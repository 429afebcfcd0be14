/*
 * Compiles a vertex and a fragment shader, links them and keeps the program only if each step
 * succeeds. Build can be called again: the program already held stays usable until the new one has
 * linked, and is deleted then. Uniform locations belong to one link, so they have to be asked for
 * again after a rebuild.
 */
#include "Engine/Window/GlProgram.h"

#include "Engine/Core/Math/Matrix4x4.h"

#include <vector>

namespace Engine {

GlProgram::~GlProgram() {
    if (_id) _gl.DeleteProgram(_id);
}

GLuint GlProgram::Compile(GLenum type, std::string_view source, std::string* error) const {
    // GLSL wants #version before anything else, so the header is put in front. GLES also has no
    // default float precision in fragment shaders.
    const std::string header = _gl.Gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const std::string full = header + std::string(source);
    GLuint shader = _gl.CreateShader(type);
    const char* text = full.c_str();
    _gl.ShaderSource(shader, 1, &text, nullptr);
    _gl.CompileShader(shader);
    GLint ok = 0;
    _gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        _gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so the log reads as an empty string when the driver reports no
        // length.
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
        _gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
        _gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        _gl.DeleteShader(vs);
        return false;
    }
    GLuint program = _gl.CreateProgram();
    _gl.AttachShader(program, vs);
    _gl.AttachShader(program, fs);
    // Attribute slots take effect at link time, so they are bound before LinkProgram.
    _gl.BindAttribLocation(program, kPosition, "aPosition");
    _gl.BindAttribLocation(program, kUv, "aUv");
    _gl.BindAttribLocation(program, kColor, "aColor");
    _gl.BindAttribLocation(program, kNormal, "aNormal");
    _gl.LinkProgram(program);
    // The shaders are still attached, so GL only marks them and frees them along with the program.
    _gl.DeleteShader(vs);
    _gl.DeleteShader(fs);
    GLint ok = 0;
    _gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        _gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
        _gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) *error = std::string("link: ") + log.data();
        _gl.DeleteProgram(program);
        return false;
    }
    if (_id) _gl.DeleteProgram(_id);
    _id = program;
    return true;
}

void GlProgram::Use() const {
    _gl.UseProgram(_id);
}

GLint GlProgram::Uniform(const char* name) const {
    return _gl.GetUniformLocation(_id, name);
}

void GlProgram::Set(GLint location, const Matrix4x4& m) const {
    // GL_FALSE because the matrix is already stored by columns, as GL expects.
    _gl.UniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

}  // namespace Engine
