#pragma once

#include "Engine/Physics3D/Collider.h"
#include "Engine/Render/Mesh.h"

#include <cstdint>
#include <memory>

namespace Engine {

// A collider made from a triangle mesh: the mesh set here, or else the current shared mesh of the object's
// MeshFilter (followed when that changes). Convex uses the mesh's hull. A mesh as it is (not convex) only suits
// static colliders and kinematic bodies: on a dynamic body or as a trigger the hull is used instead, with a warning.
// A mesh whose revision changes is rebuilt.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& other);
    ~MeshCollider() override;

    // The mesh in use: the one set, else the MeshFilter's.
    std::shared_ptr<Engine::Mesh> SharedMesh() const;
    // Null goes back to following the MeshFilter.
    void SetSharedMesh(std::shared_ptr<Engine::Mesh> mesh);
    bool Convex() const { return _convex; }
    void SetConvex(bool convex);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) override;
    bool SourceChanged() const override;

private:
    std::shared_ptr<Engine::Mesh> _mesh;
    bool _convex = false;
    bool _warned = false;
    // What the current shape was built from.
    std::shared_ptr<Engine::Mesh> _builtFrom;
    uint64_t _builtRevision = 0;
};

}  // namespace Engine
