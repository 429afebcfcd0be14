/*
 * Holds the GLSL text of the vertex and fragment programs and turns it into five GL programs, each
 * with a table of its uniform locations. The bending vertex programs are joined at run time from a
 * shared head, which declares aPosition and Bend(), and a body that calls Bend() in view space.
 * Three programs share the unlit vertex text and differ in their fragment stage. Build has to
 * succeed before the location tables hold anything looked up from a program.
 */
#include "Engine/Window/GlShaderLibrary.h"

#include <string>

namespace Engine {
namespace {

// What both vertex programs start with: the position and the bend.
constexpr const char* kBendHead = R"(
in vec3 aPosition;
uniform vec2 uCurve;
uniform vec2 uCurveOld;
uniform vec2 uCurveSpan;
// The bend runs from uCurveOld at the mesh's back (local z uCurveSpan.x - 1 / uCurveSpan.y) to uCurve at its front
// (local z uCurveSpan.x): neighbouring pieces that share an edge and an offset join without a step. A span of
// (0, 0) bends the whole mesh by uCurve.
vec2 Bend() {
    float back = clamp((uCurveSpan.x - aPosition.z) * uCurveSpan.y, 0.0, 1.0);
    return mix(uCurve, uCurveOld, back);
}
)";

// Compiles only behind kBendHead, which supplies aPosition and Bend(). The bend is added after
// uView and before uProjection, so it grows with the square of the depth from the camera whatever
// the model's own placement: with a curve of (0, -0.001), a vertex at v.z = -20 drops by 0.4 units
// and one at -40 by 1.6.
constexpr const char* kUnlitVertex = R"(
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uUvTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 v = uView * (uModel * vec4(aPosition, 1.0));
    v.xy += Bend() * (v.z * v.z);
    gl_Position = uProjection * v;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
}
)";

// Stands without kBendHead and so declares aPosition itself. There is no uModel here: positions
// have to arrive in world space already, and the texture coordinates in their final form.
constexpr const char* kFlatVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uProjection * (uView * vec4(aPosition, 1.0));
    vUv = aUv;
    vColor = aColor;
}
)";

constexpr const char* kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor * uColor;
}
)";

// Batched geometry has its material colour folded into the vertex colours (GlBatch): one product less per
// fragment, which a software rasteriser pays on every pixel of every sprite.
constexpr const char* kBatchFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// A program of its own: a software rasteriser runs both sides of a branch, so a blur switch in the common
// program would cost every picture nine extra texture reads.
constexpr const char* kBlurFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec2 uBlurStep;
out vec4 fragColor;
void main() {
    vec4 t = vec4(0.0);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            float w = (x == 0 ? 2.0 : 1.0) * (y == 0 ? 2.0 : 1.0);
            t += w * texture(uTexture, vUv + vec2(float(x), float(y)) * uBlurStep);
        }
    }
    fragColor = t / 16.0 * vColor * uColor;
}
)";

constexpr const char* kLitVertex = R"(
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uUvTransform;
out vec2 vUv;
out vec4 vColor;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 v = uView * world;
    v.xy += Bend() * (v.z * v.z);
    gl_Position = uProjection * v;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    // Uniform scale is the common case; the normalize below absorbs it.
    vNormal = mat3(uModel) * aNormal;
}
)";

// uLightDirection is the way the light travels, hence the minus sign: a normal of (0, 1, 0) under
// light going (0, -1, 0) gives diffuse 1, and a face turned away is held at 0 and keeps only
// ambient and emission. The direction is used at the length given, so a longer vector brightens
// the diffuse part. Emission is added after the texture and colour product, and alpha takes no
// part in the lighting.
constexpr const char* kLitFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vNormal;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor * uColor;
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
    fragColor = vec4(lit, base.a);
}
)";

// Asks each program for the full set of names, though none declares them all; FlatBatch, for one,
// has just the view, the projection and the texture. GlState::Slot keeps no record for a negative
// location.
GlShaderLibrary::Locations Find(const GlProgram& p) {
    GlShaderLibrary::Locations l;
    l.Model = p.Uniform("uModel");
    l.View = p.Uniform("uView");
    l.Projection = p.Uniform("uProjection");
    l.Curve = p.Uniform("uCurve");
    l.CurveOld = p.Uniform("uCurveOld");
    l.CurveSpan = p.Uniform("uCurveSpan");
    l.UvTransform = p.Uniform("uUvTransform");
    l.Color = p.Uniform("uColor");
    l.Texture = p.Uniform("uTexture");
    l.BlurStep = p.Uniform("uBlurStep");
    l.LightDirection = p.Uniform("uLightDirection");
    l.LightColor = p.Uniform("uLightColor");
    l.Ambient = p.Uniform("uAmbient");
    l.Emission = p.Uniform("uEmission");
    return l;
}

}  // namespace

bool GlShaderLibrary::Build(std::string* error) {
    // The head goes first because GLSL needs Bend() declared before main calls it. With uCurveSpan
    // (2, 0.25), local z 2 gives back = 0 and takes uCurve, z -2 gives 1 and takes uCurveOld, and
    // z 0 lies halfway.
    const std::string unlitVertex = std::string(kBendHead) + kUnlitVertex;
    const std::string litVertex = std::string(kBendHead) + kLitVertex;
    if (!Unlit.Build(unlitVertex, kUnlitFragment, error)) return false;
    if (!Batch.Build(unlitVertex, kBatchFragment, error)) return false;
    if (!FlatBatch.Build(kFlatVertex, kBatchFragment, error)) return false;
    // The blur weights are 4 at the centre, 2 at the four side taps and 1 at the four corners: 4 +
    // 8 + 4 = 16, the divisor in the shader, so an evenly coloured area keeps its brightness.
    if (!Blur.Build(unlitVertex, kBlurFragment, error)) return false;
    if (!Lit.Build(litVertex, kLitFragment, error)) return false;
    // Locations belong to a linked program, so they are read once all five have built; an early
    // return above leaves the tables untouched.
    UnlitAt = Find(Unlit);
    BatchAt = Find(Batch);
    FlatBatchAt = Find(FlatBatch);
    BlurAt = Find(Blur);
    LitAt = Find(Lit);
    return true;
}

}  // namespace Engine
