#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Render/Mesh.h"

#include <memory>

namespace Engine {

// Holds the mesh an object's MeshRenderer draws (and a mesh collider may take).
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    // A copy shares the original's current mesh (an instance included) as its shared mesh.
    MeshFilter(const MeshFilter& other);

    const std::shared_ptr<Engine::Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Engine::Mesh> mesh);
    // This object's own mesh: the first call copies the shared mesh (or makes an empty one), later calls
    // return the same copy; the shared mesh is never changed.
    std::shared_ptr<Engine::Mesh> Mesh();
    // Makes `mesh` this object's own mesh (no copy).
    void SetMesh(std::shared_ptr<Engine::Mesh> mesh);
    bool HasInstancedMesh() const { return _meshIsInstance; }

private:
    std::shared_ptr<Engine::Mesh> _mesh;
    bool _meshIsInstance = false;
};

}  // namespace Engine
