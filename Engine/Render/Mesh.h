#pragma once

#include "Engine/Core/Math/Bounds.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Triangle mesh data. Built by code (primitives, track pieces, generated shapes) and shared through shared_ptr
// between mesh filters, colliders and renderers.
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;  // three vertex indices per triangle, clockwise seen from the front

    // Bounds from the real vertex extents (empty mesh: zero bounds at the origin).
    void RecalculateBounds();
    void RecalculateNormals();
    const Bounds& GetBounds() const { return _bounds; }
    void Clear();
    // Bumped on every change so renderers and colliders know to rebuild what they derived.
    uint64_t Revision() const { return _revision; }
    void MarkChanged() { ++_revision; }

    // Primitives, centred on the origin: unit cube, sphere of radius 0.5, cylinder and cone of height 2 and
    // radius 0.5 (like common engine primitives), and a 10 x 10 plane facing up.
    static std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1});
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int cellsX = 10, int cellsZ = 10);
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

private:
    Bounds _bounds;
    uint64_t _revision = 1;
};

}  // namespace Engine
