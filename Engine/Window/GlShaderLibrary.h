#pragma once

#include "Engine/Window/GlProgram.h"

#include <string>

namespace Engine {

// The programs everything is drawn with. Unlit: pictures, sprites, UI, text, particles, trails, unlit and skybox
// materials. Blur: the same with a 9-tap kernel uBlurStep apart. Lit: meshes under one directional light with
// ambient. Both bend vertices for the curved-world material (uCurve: view-space x and y offsets per
// squared distance along the view axis; a mesh's back may bend by uCurveOld instead, blended along its length) and
// move texture coordinates by the material's scale and offset.
class GlShaderLibrary {
public:
    struct Locations {
        GLint Model = -1, View = -1, Projection = -1, Curve = -1, CurveOld = -1, CurveSpan = -1, UvTransform = -1,
              Color = -1, Texture = -1, BlurStep = -1, LightDirection = -1, LightColor = -1, Ambient = -1,
              Emission = -1;
    };

    explicit GlShaderLibrary(const GlApi& gl) : Unlit(gl), Blur(gl), Lit(gl) {}
    bool Build(std::string* error);

    GlProgram Unlit;
    Locations UnlitAt;
    GlProgram Blur;
    Locations BlurAt;
    GlProgram Lit;
    Locations LitAt;
};

}  // namespace Engine
