#pragma once

#include "Engine/Core/Math/Rect.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector4.h"
#include "Engine/UI/Image.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct Vertex2D {
    Vector2 Position;
    Vector2 Uv;
};

// The flat geometry of a picture in a rect: plain quads, nine-slice, tiled and filled (horizontal, vertical,
// radial 90/180/360) layouts, as triangles in the rect's local space with texture coordinates. Shared by UI
// images and sprite renderers; plain data, so it is checked without a GL context. Borders are (left, bottom,
// right, top), `border` in local units and `uvBorder` in texture coordinates.
class ImageGeometry {
public:
    std::vector<Vertex2D> Vertices;
    std::vector<uint32_t> Indices;

    void Clear();
    void AddQuad(const Rect& pos, const Rect& uv);
    // Corners keep their size (shrunk in proportion when the rect is smaller than both borders), edges and the
    // centre stretch.
    void AddSliced(const Rect& pos, const Rect& uv, Vector4 border, Vector4 uvBorder, bool fillCenter);
    // Corners fixed, the middle of the picture repeated at its own size `tile` (local units of the whole picture),
    // the last row and column cut short.
    void AddTiled(const Rect& pos, const Rect& uv, Vector4 border, Vector4 uvBorder, Vector2 tile, bool fillCenter);
    // `origin` takes the values of the fill method's origin enum (Image.h); `amount` is clamped to 0..1.
    void AddFilled(const Rect& pos, const Rect& uv, FillMethod method, int origin, float amount, bool clockwise);
    // Area covered by the triangles (for checks).
    float Area() const;

    // A cap on the pieces one tiled picture may make, so a tiny tile in a big rect cannot stall the frame.
    static constexpr int kMaxTiles = 4096;

private:
    void AddTiles(const Rect& pos, const Rect& uv, float tileW, float tileH, int& budget);
    void AddRadial(const Rect& pos, const Rect& uv, Vector2 center, float startRadians, float sweepRadians,
                   float direction);
};

}  // namespace Engine
