/*
 * Builds primitive shapes as indexed triangles and derives bounds and normals from vertex data.
 * Each primitive appends vertices and index triples through the small Add helpers, then passes the
 * mesh to Finish for its name, bounds and revision. Vertices are repeated where normals or texture
 * coordinates differ, as at box edges, cap rims and the seam of round shapes. Code that edits the
 * public arrays directly must call MarkChanged or a recalculation itself, since a plain edit does
 * not touch the revision.
 */
#include "Engine/Render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr double kPi = 3.14159265358979323846;

int AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<int>(m.vertices.size()) - 1;
}

void AddTriangle(Mesh& m, int a, int b, int c) {
    m.triangles.push_back(a);
    m.triangles.push_back(b);
    m.triangles.push_back(c);
}

// A face seen from outside: `u` points right and `v` up on it, so Cross(u, v) == -normal, and the corners
// bottom-left, top-left, top-right run clockwise.
void AddBoxFace(Mesh& m, Vector3 normal, Vector3 u, Vector3 v, Vector3 half) {
    // Normal, u and v are unit axes, so the sum is a corner of a cube from -1 to 1, which half
    // then scales. For the back face with half 0.5, corner(-1, -1) is (-1, -1, -1) and becomes
    // (-0.5, -0.5, -0.5).
    auto corner = [&](float su, float sv) { return Vector3::Scale(normal + u * su + v * sv, half); };
    int bl = AddVertex(m, corner(-1, -1), normal, {0, 0});
    int tl = AddVertex(m, corner(-1, 1), normal, {0, 1});
    int tr = AddVertex(m, corner(1, 1), normal, {1, 1});
    int br = AddVertex(m, corner(1, -1), normal, {1, 0});
    AddTriangle(m, bl, tl, tr);
    AddTriangle(m, bl, tr, br);
}

// A point on the unit circle in the xz plane; the angle turns from +x towards +z.
Vector3 Around(int i, int segments) {
    double a = 2.0 * kPi * i / segments;
    if (i == segments) a = 0.0;  // the seam repeats the first point exactly
    return Vector3{static_cast<float>(std::cos(a)), 0.0f, static_cast<float>(std::sin(a))};
}

// A flat disc of `segments` wedges at height y; facing up or down.
void AddDisc(Mesh& m, float radius, float y, int segments, bool up) {
    Vector3 n = up ? Vector3::up : Vector3::down;
    int center = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    int first = static_cast<int>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        Vector3 d = Around(s, segments);
        AddVertex(m, {d.x * radius, y, d.z * radius}, n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        if (up) {
            // Angles run counter-clockwise seen from above, so the upward disc takes the rim
            // points in reverse to stay clockwise from its front.
            AddTriangle(m, center, first + s + 1, first + s);
        } else {
            AddTriangle(m, center, first + s, first + s + 1);
        }
    }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    m->RecalculateBounds();
    m->MarkChanged();
    return m;
}
}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        _bounds = Bounds();
    } else {
        // Starting from a real vertex instead of zero keeps the origin out: x values 4 to 6 give
        // 4..6, not 0..6.
        Vector3 lo = vertices.front();
        Vector3 hi = vertices.front();
        for (const Vector3& v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        _bounds.SetMinMax(lo, hi);
    }
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    // Area-weighted face normals summed per vertex; vertices on a hard edge are separate, so edges stay hard.
    std::vector<Vector3> sum(vertices.size(), Vector3::zero);
    const int count = static_cast<int>(vertices.size());
    // The t + 2 test drops an incomplete triple at the end and holds for an empty list, where
    // size() - 2 would wrap around.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // The cross product's length is twice the triangle's area, which gives the weighting; with
        // clockwise corners in left-handed axes it points out of the front.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    for (Vector3& n : sum) n = n.Normalized();
    normals = std::move(sum);
    MarkChanged();
}

// The revision goes up, not back to its start, so a holder of an older number sees the change;
// name is kept.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    _bounds = Bounds();
    MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    auto m = std::make_shared<Mesh>();
    Vector3 half = size * 0.5f;
    AddBoxFace(*m, Vector3::back, Vector3::right, Vector3::up, half);
    AddBoxFace(*m, Vector3::forward, Vector3::left, Vector3::up, half);
    AddBoxFace(*m, Vector3::right, Vector3::forward, Vector3::up, half);
    AddBoxFace(*m, Vector3::left, Vector3::back, Vector3::up, half);
    AddBoxFace(*m, Vector3::up, Vector3::right, Vector3::forward, half);
    AddBoxFace(*m, Vector3::down, Vector3::right, Vector3::back, half);
    return Finish(std::move(m), "Cube");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto m = std::make_shared<Mesh>();
    const int stride = segments + 1;
    for (int r = 0; r <= rings; ++r) {
        // Latitude from the bottom pole (-90) to the top pole (+90).
        double lat = kPi * (static_cast<double>(r) / rings - 0.5);
        // Sine and cosine are bypassed at the poles because the rounded cosine of 90 degrees is
        // not exactly zero and would leave a tiny ring.
        float y = r == 0 ? -1.0f : (r == rings ? 1.0f : static_cast<float>(std::sin(lat)));
        float ring = (r == 0 || r == rings) ? 0.0f : static_cast<float>(std::cos(lat));
        for (int s = 0; s <= segments; ++s) {
            Vector3 d = Around(s, segments);
            Vector3 n{d.x * ring, y, d.z * ring};
            AddVertex(*m, n * radius, n, {static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // With 24 segments stride is 25, so r = 1, s = 2 gives a = 27, b = 52, c = 53, d = 28.
            // In the top row b and c both lie on the pole, in the bottom row a and d do.
            int a = r * stride + s, b = (r + 1) * stride + s, c = b + 1, d = a + 1;
            // The wedges at the poles are triangles; skip the halves that would have no area.
            if (r + 1 < rings) AddTriangle(*m, a, b, c);
            if (r > 0) AddTriangle(*m, a, c, d);
        }
    }
    return Finish(std::move(m), "Sphere");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    auto m = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    const int base = static_cast<int>(m->vertices.size());
    for (int s = 0; s <= segments; ++s) {
        Vector3 d = Around(s, segments);
        float u = static_cast<float>(s) / segments;
        AddVertex(*m, {d.x * radius, -h, d.z * radius}, d, {u, 0});
        AddVertex(*m, {d.x * radius, h, d.z * radius}, d, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        // Each step added a bottom and then a top vertex, so s = 2 gives a = 4, b = 5, c = 7, d =
        // 6.
        int a = base + 2 * s, b = a + 1, c = a + 3, d = a + 2;
        AddTriangle(*m, a, b, c);
        AddTriangle(*m, a, c, d);
    }
    AddDisc(*m, radius, h, segments, true);
    AddDisc(*m, radius, -h, segments, false);
    return Finish(std::move(m), "Cylinder");
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    auto m = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    // The side's normal leans up by the slope: perpendicular to the line from the rim to the apex.
    auto sideNormal = [&](double angle) {
        // With radius 0.5 and height 2 the profile normal (2, 0.5) and the slope (-0.5, 2) have
        // dot product -1 + 1 = 0.
        Vector3 n{static_cast<float>(std::cos(angle) * height), radius, static_cast<float>(std::sin(angle) * height)};
        return n.Normalized();
    };
    for (int s = 0; s < segments; ++s) {
        Vector3 d0 = Around(s, segments);
        Vector3 d1 = Around(s + 1, segments);
        double a0 = 2.0 * kPi * s / segments;
        // Not wrapped to 0 in the last wedge: with 24 segments the apex normal then averages 345
        // and 360 degrees to 352.5, where a wrapped angle would give 172.5, the far side.
        double a1 = 2.0 * kPi * (s + 1) / segments;
        float u0 = static_cast<float>(s) / segments;
        float u1 = static_cast<float>(s + 1) / segments;
        int rim0 = AddVertex(*m, {d0.x * radius, -h, d0.z * radius}, sideNormal(a0), {u0, 0});
        // The apex is repeated per wedge because no single normal at the tip suits all sides.
        int apex = AddVertex(*m, {0, h, 0}, sideNormal((a0 + a1) * 0.5), {(u0 + u1) * 0.5f, 1});
        int rim1 = AddVertex(*m, {d1.x * radius, -h, d1.z * radius}, sideNormal(a1), {u1, 0});
        AddTriangle(*m, rim0, apex, rim1);
    }
    AddDisc(*m, radius, -h, segments, false);
    return Finish(std::move(m), "Cone");
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int cellsX, int cellsZ) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    auto m = std::make_shared<Mesh>();
    for (int i = 0; i <= cellsX; ++i) {
        float u = static_cast<float>(i) / cellsX;
        for (int j = 0; j <= cellsZ; ++j) {
            float v = static_cast<float>(j) / cellsZ;
            AddVertex(*m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::up, {u, v});
        }
    }
    const int stride = cellsZ + 1;
    for (int i = 0; i < cellsX; ++i) {
        for (int j = 0; j < cellsZ; ++j) {
            // Vertices were added column by column along z; with stride 11, i = 1, j = 2 gives v00
            // = 13, v01 = 14, v10 = 24, v11 = 25.
            int v00 = i * stride + j, v01 = v00 + 1, v10 = v00 + stride, v11 = v10 + 1;
            AddTriangle(*m, v00, v01, v11);
            AddTriangle(*m, v00, v11, v10);
        }
    }
    return Finish(std::move(m), "Plane");
}

// Zero half depth flattens the face onto z = 0, while its normal stays (0, 0, -1) because
// AddBoxFace stores it unscaled.
std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    // Faces a camera that looks along +z.
    AddBoxFace(*m, Vector3::back, Vector3::right, Vector3::up, {width * 0.5f, height * 0.5f, 0.0f});
    return Finish(std::move(m), "Quad");
}

}  // namespace Engine
