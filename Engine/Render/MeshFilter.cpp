/*
 * Keeps one mesh pointer and a flag telling whether that mesh is this object's own, so a shared
 * mesh is copied only when Mesh() first needs it.
 */
#include "Engine/Render/MeshFilter.h"

namespace Engine {

// The flag stays false here, so Mesh() on the copy clones again.
MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), _mesh(other._mesh) {}

void MeshFilter::SetSharedMesh(std::shared_ptr<Engine::Mesh> mesh) {
    _mesh = std::move(mesh);
    _meshIsInstance = false;
}

std::shared_ptr<Engine::Mesh> MeshFilter::Mesh() {
    if (!_meshIsInstance) {
        if (_mesh) {
            _mesh = std::make_shared<Engine::Mesh>(*_mesh);
            _mesh->name += " (Instance)";
        } else {
            _mesh = std::make_shared<Engine::Mesh>();
        }
        _mesh->MarkChanged();
        _meshIsInstance = true;
    }
    return _mesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Engine::Mesh> mesh) {
    _mesh = std::move(mesh);
    _meshIsInstance = _mesh != nullptr;
}

}  // namespace Engine
