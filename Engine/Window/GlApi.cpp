/*
 * Resolves the GL entry points by name through SDL_GL_GetProcAddress and stops at the first one
 * missing, so a GL context must be current before Load is called.
 */
#include "Engine/Window/GlApi.h"

#include <SDL2/SDL.h>

namespace Engine {

bool GlApi::Load(std::string* missing) {
    _loaded = false;
#define LUMORA_GL_LOAD(type, name)                                    \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        if (missing) *missing = "gl" #name;                           \
        return false;                                                 \
    }
    LUMORA_GL_FUNCTIONS(LUMORA_GL_LOAD)
#undef LUMORA_GL_LOAD
    _loaded = true;
    return true;
}

}  // namespace Engine
