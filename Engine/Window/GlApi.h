/*
 * Holds a table of GL function pointers, so that the front end calls GL through an object instead
 * of linking to the functions. One list macro names each function with its pointer type and is
 * expanded twice: here to declare the null pointers, and in Load to fill them. A context has to be
 * current when Load runs, and the table must be loaded before anything calls through it. The flag
 * for a GLES context is separate from loading and decides which header shader sources get.
 */
#pragma once

#include <GL/glcorearb.h>

#include <string>

namespace Engine {

// The GL entry points the window front end uses, loaded from the current context through SDL (no loader
// library). The names are the GL names without the "gl" prefix; the set is the part of GL 3.3 core that GLES 3.0
// also has, so one table serves both.
#define LUMORA_GL_FUNCTIONS(X)                                     \
    X(PFNGLGETSTRINGPROC, GetString)                               \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                           \
    X(PFNGLGETERRORPROC, GetError)                                 \
    X(PFNGLENABLEPROC, Enable)                                     \
    X(PFNGLDISABLEPROC, Disable)                                   \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)               \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                               \
    X(PFNGLCOLORMASKPROC, ColorMask)                               \
    X(PFNGLCULLFACEPROC, CullFace)                                 \
    X(PFNGLFRONTFACEPROC, FrontFace)                               \
    X(PFNGLVIEWPORTPROC, Viewport)                                 \
    X(PFNGLSCISSORPROC, Scissor)                                   \
    X(PFNGLCLEARCOLORPROC, ClearColor)                             \
    X(PFNGLCLEARPROC, Clear)                                       \
    X(PFNGLFINISHPROC, Finish)                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                           \
    X(PFNGLREADPIXELSPROC, ReadPixels)                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                           \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                           \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                     \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                             \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)             \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                     \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                             \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                         \
    X(PFNGLDRAWRANGEELEMENTSPROC, DrawRangeElements)               \
    X(PFNGLCREATESHADERPROC, CreateShader)                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                       \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                           \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                         \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                       \
    X(PFNGLATTACHSHADERPROC, AttachShader)                         \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)               \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                             \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                               \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                               \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                               \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                               \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                               \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)

// A plain value that owns nothing: copying it copies the pointers, and destroying it frees
// nothing. The batch, the mesh cache and the programs keep a reference to one table, so it has to
// outlive them. Load neither sets nor reads Gles; the flag must be right before the first shader
// is compiled.
class GlApi {
public:
// Each entry becomes one data member: X(PFNGLCLEARPROC, Clear) gives PFNGLCLEARPROC Clear =
// nullptr, which Load looks up as "glClear". A function added to the list is therefore declared
// and required in one step, and a context without it fails to load.
#define LUMORA_GL_DECLARE(type, name) type name = nullptr;
    LUMORA_GL_FUNCTIONS(LUMORA_GL_DECLARE)
#undef LUMORA_GL_DECLARE

    // Fills the table from the context current on this thread; false (and the missing name in *missing) when an
    // entry point is not there.
    bool Load(std::string* missing = nullptr);
    // True only after a Load that found every entry point. After a failed Load the pointers found
    // before the missing one stay set, so one non-null pointer does not show that the table is
    // complete.
    bool Loaded() const {
        return _loaded;
    }
    // True for a GLES context (shaders then start with "#version 300 es").
    bool Gles = false;

private:
    // Cleared at the start of Load and set at its end, so a second Load that fails also takes back
    // an earlier success.
    bool _loaded = false;
};

}  // namespace Engine
