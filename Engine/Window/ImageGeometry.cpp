/*
 * Turns a rect and a texture rect into indexed triangles appended to two shared arrays. The sliced
 * and tiled layouts cut both rects into a three by three grid and send the cells through AddQuad,
 * directly or by way of AddTiles; fills become one cut quad or a triangle fan from AddRadial.
 * Indices are absolute positions in Vertices, so several shapes can be added in a row, and Clear
 * must empty both arrays together.
 */
#include "Engine/Window/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
// One tolerance serves for lengths, direction components and angles in radians.
constexpr float kEps = 1e-5f;

// Maps a point of the unit square into a rect. Using the same point for position and texture keeps
// the two in step.
Vector2 Lerp(const Rect& r, Vector2 n) {
    return {r.x + r.width * n.x, r.y + r.height * n.y};
}

// Fractions of the rect taken by the two borders along one axis, shrunk together when they overlap.
void FitBorders(float size, float& a, float& b) {
    // Works on lengths: size 10 with borders 8 and 12 gives k = 0.5, so they become 4 and 6 and
    // meet without crossing.
    const float sum = a + b;
    if (sum > size && sum > 0.0f) {
        const float k = std::max(size, 0.0f) / sum;
        a *= k;
        b *= k;
    }
}

// Where a ray from `c` at `angle` leaves the unit square.
Vector2 Boundary(Vector2 c, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // The nearest wall ahead of the ray wins: from (0.5, 0.5) at angle 0, t is 0.5 and the exit is
    // (1, 0.5). Components within kEps of zero are ignored, because a ray running along an edge
    // would otherwise hit that edge at t = 0 and collapse onto its start.
    float t = 1e9f;
    if (dx > kEps) t = std::min(t, (1.0f - c.x) / dx);
    if (dx < -kEps) t = std::min(t, -c.x / dx);
    if (dy > kEps) t = std::min(t, (1.0f - c.y) / dy);
    if (dy < -kEps) t = std::min(t, -c.y / dy);
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

// fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -90 degrees
// becomes 270.
float Wrap(float a) {
    a = std::fmod(a, 2.0f * kPi);
    return a < 0.0f ? a + 2.0f * kPi : a;
}

float Deg(float d) {
    return d * kPi / 180.0f;
}
}  // namespace

void ImageGeometry::Clear() {
    Vertices.clear();
    Indices.clear();
}

void ImageGeometry::AddQuad(const Rect& pos, const Rect& uv) {
    // Exactly zero sizes are dropped here, which lets the grid layouts pass cells of missing
    // borders without checking them.
    if (pos.width == 0.0f || pos.height == 0.0f) return;
    const auto base = static_cast<uint32_t>(Vertices.size());
    Vertices.push_back({{pos.XMin(), pos.YMin()}, {uv.XMin(), uv.YMin()}});
    Vertices.push_back({{pos.XMin(), pos.YMax()}, {uv.XMin(), uv.YMax()}});
    Vertices.push_back({{pos.XMax(), pos.YMax()}, {uv.XMax(), uv.YMax()}});
    Vertices.push_back({{pos.XMax(), pos.YMin()}, {uv.XMax(), uv.YMin()}});
    // Two triangles share the diagonal from the first corner to the third. The base offset keeps
    // them pointing at this quad's own vertices.
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    Indices.insert(Indices.end(), idx, idx + 6);
}

void ImageGeometry::AddSliced(const Rect& pos, const Rect& uv, Vector4 border, Vector4 uvBorder, bool fillCenter) {
    float l = border.x, b = border.y, r = border.z, t = border.w;
    FitBorders(std::fabs(pos.width), l, r);
    FitBorders(std::fabs(pos.height), b, t);
    // Cut lines for the grid: a rect from 0 to 100 with borders 10 and 20 is cut at 0, 10, 80 and
    // 100. The texture cuts use the unshrunk uvBorder, so a squeezed corner still shows its whole
    // part of the picture.
    const float xs[4] = {pos.XMin(), pos.XMin() + l, pos.XMax() - r, pos.XMax()};
    const float ys[4] = {pos.YMin(), pos.YMin() + b, pos.YMax() - t, pos.YMax()};
    const float us[4] = {uv.XMin(), uv.XMin() + uvBorder.x, uv.XMax() - uvBorder.z, uv.XMax()};
    const float vs[4] = {uv.YMin(), uv.YMin() + uvBorder.y, uv.YMax() - uvBorder.w, uv.YMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            AddQuad(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                    Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]));
        }
    }
}

void ImageGeometry::AddTiles(const Rect& pos, const Rect& uv, float tileW, float tileH, int& budget) {
    if (pos.width <= kEps || pos.height <= kEps) return;
    // A zero tile along an axis stretches along it.
    const float tw = tileW > kEps ? tileW : pos.width;
    const float th = tileH > kEps ? tileH : pos.height;
    // Stopping kEps short of the end avoids a sliver tile caused by rounding in the repeated
    // additions.
    for (float y = pos.YMin(); y < pos.YMax() - kEps; y += th) {
        const float h = std::min(th, pos.YMax() - y);
        for (float x = pos.XMin(); x < pos.XMax() - kEps; x += tw) {
            // The budget belongs to the caller and carries over between calls; once it is spent,
            // the remaining tiles are left out.
            if (budget-- <= 0) return;
            const float w = std::min(tw, pos.XMax() - x);
            // A cut tile takes the same share of the texture: width 25 with tile 10 gives 10, 10
            // and 5, the last one using half of uv.width.
            AddQuad({x, y, w, h}, {uv.x, uv.y, uv.width * (w / tw), uv.height * (h / th)});
        }
    }
}

void ImageGeometry::AddTiled(const Rect& pos, const Rect& uv, Vector4 border, Vector4 uvBorder, Vector2 tile,
                             bool fillCenter) {
    float l = border.x, b = border.y, r = border.z, t = border.w;
    FitBorders(pos.width, l, r);
    FitBorders(pos.height, b, t);
    const float xs[4] = {pos.XMin(), pos.XMin() + l, pos.XMax() - r, pos.XMax()};
    const float ys[4] = {pos.YMin(), pos.YMin() + b, pos.YMax() - t, pos.YMax()};
    const float us[4] = {uv.XMin(), uv.XMin() + uvBorder.x, uv.XMax() - uvBorder.z, uv.XMax()};
    const float vs[4] = {uv.YMin(), uv.YMin() + uvBorder.y, uv.YMax() - uvBorder.w, uv.YMax()};
    // The repeating middle keeps the picture's own size.
    const float midW = tile.x - border.x - border.z;
    // Taken from the unshrunk borders: a 64 high picture with borders of 10 and 10 repeats a
    // middle of 44. If nothing is left, AddTiles stretches instead.
    const float midH = tile.y - border.y - border.w;
    // Shared by the four edges and the centre. Corners do not draw on it, so they appear even when
    // it has run out.
    int budget = kMaxTiles;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const Rect p = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            const Rect u = Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]);
            if (i != 1 && j != 1) {
                AddQuad(p, u);
            } else {
                // An edge repeats along its length and passes 0 for the other axis, which
                // stretches it across the border's thickness. The centre repeats both ways.
                AddTiles(p, u, i == 1 ? midW : 0.0f, j == 1 ? midH : 0.0f, budget);
            }
        }
    }
}

// Builds a fan around c, starting at angle a0 and turning by sweep, anticlockwise for dir 1 and
// clockwise for -1. Angles are measured in the unit square, so in a rect that is not square they
// are stretched along with the picture.
void ImageGeometry::AddRadial(const Rect& pos, const Rect& uv, Vector2 c, float a0, float sweep, float dir) {
    if (sweep <= kEps) return;
    // Points of the fan in the unit square, by how far along the sweep they lie.
    struct Stop {
        float along;
        Vector2 p;
    };
    // Room for the start, four corners and the end. Corners inside the sweep need stops of their
    // own, or the straight outline between start and end would cut them off.
    Stop stops[6];
    int n = 0;
    stops[n++] = {0.0f, Boundary(c, a0)};
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (Vector2 k : corners) {
        const Vector2 v = k - c;
        // When the fan's centre is itself a corner, that corner has no direction from it and is
        // skipped.
        if (v.SqrMagnitude() < kEps) continue;
        // Distance in the direction of travel: with a0 = 0 and dir = -1, the corner at -45 degrees
        // lies 45 degrees along.
        const float along = Wrap(dir * (std::atan2(v.y, v.x) - a0));
        // Corners at either end coincide with the stops already placed there and would add empty
        // triangles.
        if (along > kEps && along < sweep - kEps) stops[n++] = {along, k};
    }
    stops[n++] = {sweep, Boundary(c, a0 + dir * sweep)};
    // At most six stops: an insertion sort.
    for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0 && stops[j].along < stops[j - 1].along; --j) std::swap(stops[j], stops[j - 1]);
    }

    const auto center = static_cast<uint32_t>(Vertices.size());
    Vertices.push_back({Lerp(pos, c), Lerp(uv, c)});
    for (int i = 0; i < n; ++i) Vertices.push_back({Lerp(pos, stops[i].p), Lerp(uv, stops[i].p)});
    // n stops make n - 1 triangles. A full turn does not share its first and last stop; they are
    // two vertices at the same place.
    for (int i = 0; i + 1 < n; ++i) {
        const uint32_t a = center + 1 + static_cast<uint32_t>(i);
        Indices.push_back(center);
        Indices.push_back(a);
        Indices.push_back(a + 1);
    }
}

void ImageGeometry::AddFilled(const Rect& pos, const Rect& uv, FillMethod method, int origin, float amount,
                              bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    switch (method) {
        case FillMethod::Horizontal: {
            const bool fromRight = origin == static_cast<int>(OriginHorizontal::Right);
            // Position and texture are cut by the same fractions, so the picture is uncovered, not
            // squeezed: amount 0.25 from the right keeps 0.75 to 1 of both.
            const float a = fromRight ? 1.0f - amount : 0.0f;
            const float b = fromRight ? 1.0f : amount;
            AddQuad(Rect::MinMaxRect(pos.x + pos.width * a, pos.YMin(), pos.x + pos.width * b, pos.YMax()),
                    Rect::MinMaxRect(uv.x + uv.width * a, uv.YMin(), uv.x + uv.width * b, uv.YMax()));
            return;
        }
        case FillMethod::Vertical: {
            const bool fromTop = origin == static_cast<int>(OriginVertical::Top);
            const float a = fromTop ? 1.0f - amount : 0.0f;
            const float b = fromTop ? 1.0f : amount;
            AddQuad(Rect::MinMaxRect(pos.XMin(), pos.y + pos.height * a, pos.XMax(), pos.y + pos.height * b),
                    Rect::MinMaxRect(uv.XMin(), uv.y + uv.height * a, uv.XMax(), uv.y + uv.height * b));
            return;
        }
        case FillMethod::Radial90: {
            static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // Angles from each corner along the diagonal into the square. The quarter turn lies 45
            // degrees to either side: at origin 0, clockwise starts at 90 degrees and turns
            // towards 0, anticlockwise starts at 0.
            static constexpr float kInward[4] = {45.0f, -45.0f, -135.0f, 135.0f};
            const int o = std::clamp(origin, 0, 3);
            const float half = Deg(45.0f);
            const float in = Deg(kInward[o]);
            AddRadial(pos, uv, kCorner[o], clockwise ? in + half : in - half, Deg(90.0f) * amount,
                      clockwise ? -1.0f : 1.0f);
            return;
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            // Angles from each edge's midpoint straight inwards. The half turn starts 90 degrees
            // to one side: at origin 0, clockwise runs from 180 degrees towards 0.
            static constexpr float kInward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
            const int o = std::clamp(origin, 0, 3);
            const float half = Deg(90.0f);
            const float in = Deg(kInward[o]);
            AddRadial(pos, uv, kEdge[o], clockwise ? in + half : in - half, Deg(180.0f) * amount,
                      clockwise ? -1.0f : 1.0f);
            return;
        }
        case FillMethod::Radial360: {
            // Both directions start on the same ray here, so there is no half offset: bottom,
            // right, top, left.
            static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            const int o = std::clamp(origin, 0, 3);
            AddRadial(pos, uv, {0.5f, 0.5f}, Deg(kStart[o]), Deg(360.0f) * amount, clockwise ? -1.0f : 1.0f);
            return;
        }
    }
}

float ImageGeometry::Area() const {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
        const Vector2 a = Vertices[Indices[i]].Position;
        const Vector2 b = Vertices[Indices[i + 1]].Position;
        const Vector2 c = Vertices[Indices[i + 2]].Position;
        // Half the cross product of two sides; the absolute value makes winding irrelevant.
        // Overlapping triangles count each time.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace Engine
