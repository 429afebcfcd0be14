#pragma once

#include "Engine/Window/GlProgram.h"

#include <string>

namespace Engine {

// The programs everything is drawn with. Batch: what GlBatch draws (pictures, sprites, UI, text, particles,
// trails), coloured by its vertices alone. Unlit: unlit and skybox materials on meshes. Blur: the unlit program
// with a 9-tap kernel uBlurStep apart. Lit: meshes under one directional light with ambient. All bend vertices for
// the curved-world material (uCurve: view-space x and y offsets per squared distance along the view axis; a mesh's
// back may bend by uCurveOld instead, blended along its length) and move texture coordinates by the material's
// scale and offset. FlatBatch: the batch program for runs with no bend and the texture as it is, whose vertex
// program only carries world positions through the view (a software rasteriser runs it on the CPU).
class GlShaderLibrary {
public:
    struct Locations {
        GLint Model = -1, View = -1, Projection = -1, Curve = -1, CurveOld = -1, CurveSpan = -1, UvTransform = -1,
              Color = -1, Texture = -1, BlurStep = -1, LightDirection = -1, LightColor = -1, Ambient = -1,
              Emission = -1;
    };

    explicit GlShaderLibrary(const GlApi& gl) : Unlit(gl), Batch(gl), FlatBatch(gl), Blur(gl), Lit(gl) {}
    bool Build(std::string* error);

    GlProgram Unlit;
    Locations UnlitAt;
    GlProgram Batch;
    Locations BatchAt;
    GlProgram FlatBatch;
    Locations FlatBatchAt;
    GlProgram Blur;
    Locations BlurAt;
    GlProgram Lit;
    Locations LitAt;
};

}  // namespace Engine
