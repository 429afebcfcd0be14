#pragma once

#include "Engine/Render/Mesh.h"
#include "Engine/Window/GlState.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine {

// GL buffers for the meshes being drawn: built on first draw and whenever the mesh's Revision() moves, held
// weakly and deleted by the next Sweep after the mesh goes.
class GlMeshCache {
public:
    struct Buffers {
        GLuint Vao = 0;
        GLsizei IndexCount = 0;
    };

    explicit GlMeshCache(GlState& state) : _state(state), _gl(state.Gl()) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for a mesh with nothing to draw.
    const Buffers* Get(const std::shared_ptr<Mesh>& mesh);
    void Sweep();
    size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        Buffers buffers;
        GLuint vbo = 0;
        GLuint ibo = 0;
        uint64_t revision = 0;
    };
    void Upload(Entry& e, const Mesh& m);
    void Release(Entry& e);

    GlState& _state;
    const GlApi& _gl;
    std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace Engine
