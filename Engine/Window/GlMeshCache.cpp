/*
 * Turns meshes into static GL buffers and keeps them for as long as the mesh lives and its
 * revision stands still. Get finds or makes the entry and uploads when the revision differs; Sweep
 * frees the entries whose mesh has gone. Entries are keyed by address but checked by ownership,
 * because an address can be used again.
 */
#include "Engine/Window/GlMeshCache.h"

#include "Engine/Window/GlProgram.h"

#include <vector>

namespace Engine {
namespace {
struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;
};
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, e] : _entries) Release(e);
}

void GlMeshCache::Release(Entry& e) {
    _gl.DeleteBuffers(1, &e.vbo);
    _gl.DeleteBuffers(1, &e.ibo);
    _state.Deleting(0, e.buffers.Vao);
    _gl.DeleteVertexArrays(1, &e.buffers.Vao);
}

const GlMeshCache::Buffers* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    // Fewer than three indices make no triangle, so no GL objects are created for such a mesh.
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) return nullptr;
    auto it = _entries.find(mesh.get());
    // When neither owner orders before the other, both share one control block and are the same
    // mesh. Otherwise a new mesh sits at the address of a dead one, and its buffers must not be
    // reused.
    if (it != _entries.end() && (it->second.owner.owner_before(mesh) || mesh.owner_before(it->second.owner))) {
        Release(it->second);
        _entries.erase(it);
        it = _entries.end();
    }
    if (it == _entries.end()) {
        Entry e;
        e.owner = mesh;
        _gl.GenVertexArrays(1, &e.buffers.Vao);
        _gl.GenBuffers(1, &e.vbo);
        _gl.GenBuffers(1, &e.ibo);
        it = _entries.emplace(mesh.get(), e).first;
    }
    Entry& e = it->second;
    if (e.revision != mesh->Revision()) Upload(e, *mesh);
    // A mesh whose triangles were all dropped ends here with a count of 0. Its revision is stored
    // all the same, so it is not uploaded again at each call.
    return e.buffers.IndexCount > 0 ? &e.buffers : nullptr;
}

void GlMeshCache::Upload(Entry& e, const Mesh& m) {
    std::vector<MeshVertex> verts(m.vertices.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        MeshVertex& v = verts[i];
        v.x = m.vertices[i].x;
        v.y = m.vertices[i].y;
        v.z = m.vertices[i].z;
        // Attribute lists may be shorter than the vertex list: the missing normals face -z, UVs
        // are zero and colours white.
        const Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3{0.0f, 0.0f, -1.0f};
        v.nx = n.x;
        v.ny = n.y;
        v.nz = n.z;
        const Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2{};
        v.u = uv.x;
        v.v = uv.y;
        const Color c = i < m.colors.size() ? m.colors[i] : Color::white;
        v.r = c.r;
        v.g = c.g;
        v.b = c.b;
        v.a = c.a;
    }
    // Indices that point past the vertices would read outside the buffer: drop those triangles.
    std::vector<uint32_t> idx;
    idx.reserve(m.triangles.size());
    // One or two indices left over at the end are ignored: 8 indices give two triangles.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        bool ok = true;
        for (size_t k = 0; k < 3; ++k) {
            const int t = m.triangles[i + k];
            if (t < 0 || static_cast<size_t>(t) >= verts.size()) ok = false;
        }
        if (!ok) continue;
        for (size_t k = 0; k < 3; ++k) idx.push_back(static_cast<uint32_t>(m.triangles[i + k]));
    }
    // Bound before the index buffer, because the element buffer binding is part of the vertex
    // array.
    _state.BindVertexArray(e.buffers.Vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, e.vbo);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(),
                   GL_STATIC_DRAW);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                   GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    auto attrib = [&](GLuint slot, GLint size, size_t offset) {
        _gl.EnableVertexAttribArray(slot);
        _gl.VertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attrib(GlProgram::kPosition, 3, offsetof(MeshVertex, x));
    attrib(GlProgram::kNormal, 3, offsetof(MeshVertex, nx));
    attrib(GlProgram::kUv, 2, offsetof(MeshVertex, u));
    attrib(GlProgram::kColor, 4, offsetof(MeshVertex, r));
    // Unbound so that a later element buffer binding cannot change this mesh's array.
    _state.BindVertexArray(0);
    e.buffers.IndexCount = static_cast<GLsizei>(idx.size());
    e.revision = m.Revision();
}

void GlMeshCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
