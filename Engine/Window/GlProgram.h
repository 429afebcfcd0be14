#pragma once

#include "Engine/Window/GlApi.h"

#include <string>
#include <string_view>

namespace Engine {

struct Matrix4x4;

// One linked shader program. Sources are written without a #version line: the right one for the context
// (330 core or 300 es) goes in front. Attribute slots are fixed (see the k* constants) so every vertex layout
// binds the same way in every program.
class GlProgram {
public:
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kUv = 1;
    static constexpr GLuint kColor = 2;
    static constexpr GLuint kNormal = 3;

    explicit GlProgram(const GlApi& gl) : _gl(gl) {}
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's message in *error.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string* error);
    GLuint Id() const { return _id; }
    void Use() const;
    // -1 when the program has no such uniform (GL ignores writes to -1).
    GLint Uniform(const char* name) const;

    void Set(GLint location, const Matrix4x4& m) const;

private:
    GLuint Compile(GLenum type, std::string_view source, std::string* error) const;

    const GlApi& _gl;
    GLuint _id = 0;
};

}  // namespace Engine
