/*
 * Builds a Bullet shape from the assigned mesh or, without one, from the mesh of the object's
 * MeshFilter. BuildShape makes either a convex hull or a triangle mesh and notes the mesh and
 * revision it used; SourceChanged compares these with the present ones, and the setters report
 * changes through ShapeChanged. The triangle shape owns scaled copies of the data, so edits to the
 * mesh reach it only by a rebuild.
 */
#include "Engine/Physics3D/MeshCollider.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics3D/BulletMath.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Render/MeshFilter.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Engine {

using namespace BulletMath;

namespace {

// Below Bullet's default margin of 0.04, so the hull is padded less.
constexpr float kHullMargin = 0.01f;

// The vertex and index arrays a triangle mesh shape reads, owned by the shape itself so they live exactly as long.
struct TriangleStore {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray arrays;

    // `arrays` keeps raw pointers into both vectors, so they are declared before it and must not
    // be resized later. Twelve indices give four triangles.
    TriangleStore(std::vector<btScalar> v, std::vector<int> i)
        : vertices(std::move(v)),
          indices(std::move(i)),
          arrays(static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
                 static_cast<int>(vertices.size() / 3), vertices.data(), 3 * static_cast<int>(sizeof(btScalar))) {}
};

class OwnedTriangleMeshShape final : private TriangleStore, public btBvhTriangleMeshShape {
public:
    // TriangleStore is the first base, so the arrays are filled before Bullet builds its tree from
    // them and outlive the shape's destructor.
    OwnedTriangleMeshShape(std::vector<btScalar> v, std::vector<int> i)
        : TriangleStore(std::move(v), std::move(i)), btBvhTriangleMeshShape(&arrays, true) {}
};

}  // namespace

MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), _mesh(other._mesh), _convex(other._convex), _warned(other._warned) {}

MeshCollider::~MeshCollider() = default;

std::shared_ptr<Engine::Mesh> MeshCollider::SharedMesh() const {
    if (_mesh) return _mesh;
    if (auto* filter = GetComponent<MeshFilter>()) return filter->SharedMesh();
    return nullptr;
}

// Null hands the choice back to the MeshFilter.
void MeshCollider::SetSharedMesh(std::shared_ptr<Engine::Mesh> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (_convex == convex) return;
    _convex = convex;
    ShapeChanged();
}

bool MeshCollider::SourceChanged() const {
    std::shared_ptr<Engine::Mesh> mesh = SharedMesh();
    // The pointer catches another mesh, the revision an edit of the same one.
    return mesh != _builtFrom || (mesh && mesh->Revision() != _builtRevision);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) {
    std::shared_ptr<Engine::Mesh> mesh = SharedMesh();
    // Noted before the early returns; otherwise a mesh that yields no shape would count as changed
    // at every check.
    _builtFrom = mesh;
    _builtRevision = mesh ? mesh->Revision() : 0;
    if (!mesh || mesh->vertices.empty()) return nullptr;
    // A flattened object has no volume to collide with (and no hull to build).
    if (std::min({scale.x, scale.y, scale.z}) < 1e-5f) return nullptr;

    Rigidbody* body = CurrentBody();
    bool convex = _convex;
    // Bullet's BVH triangle mesh is meant for bodies that are not dynamic, so these cases take the
    // hull.
    if (!convex && (IsTrigger() || (body && !body->IsKinematic()))) {
        if (!_warned) {
            Log::Warning("mesh collider on '" + Name() +
                         "' is not convex but is a trigger or moves with a dynamic body; its convex hull is used");
            _warned = true;
        }
        convex = true;
    }

    std::vector<btScalar> vertices;
    vertices.reserve(mesh->vertices.size() * 3);
    for (const Vector3& v : mesh->vertices) {
        Vector3 s = Vector3::Scale(v, scale);
        vertices.push_back(s.x);
        vertices.push_back(s.y);
        vertices.push_back(s.z);
    }
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>(vertices.data(), static_cast<int>(mesh->vertices.size()),
                                                        3 * static_cast<int>(sizeof(btScalar)));
        // Drops points that are not corners of the hull, which makes collision tests cheaper.
        hull->optimizeConvexHull();
        hull->setMargin(kHullMargin);
        return hull;
    }

    const int count = static_cast<int>(mesh->vertices.size());
    std::vector<int> indices;
    indices.reserve(mesh->triangles.size());
    int skipped = 0;
    // An incomplete last triangle is ignored: of 8 indices, the first 6 are used.
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        int a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        // Bullet does not check indices and would read outside the vertex array.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    if (skipped > 0) {
        Log::Warning("mesh collider on '" + Name() + "': mesh '" + mesh->name + "' has " + std::to_string(skipped) +
                     " triangle(s) indexing outside its vertices; they are left out");
    }
    if (indices.empty()) return nullptr;
    return std::make_unique<OwnedTriangleMeshShape>(std::move(vertices), std::move(indices));
}

}  // namespace Engine
