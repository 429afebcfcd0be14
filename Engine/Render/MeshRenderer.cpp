/*
 * Works out content and bounds from the MeshFilter, looked up again on every call, so a swapped
 * mesh counts at once.
 */
#include "Engine/Render/MeshRenderer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshFilter.h"

namespace Engine {

MeshFilter* MeshRenderer::Filter() const {
    return GetComponent<MeshFilter>();
}

bool MeshRenderer::HasContent() const {
    const MeshFilter* f = Filter();
    // A mesh without vertices counts as nothing to draw, although WorldBounds still uses its
    // bounds.
    return f && f->SharedMesh() && !f->SharedMesh()->vertices.empty();
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform* t = GetTransform();
    const MeshFilter* f = Filter();
    if (!t) return Bounds();
    if (!f || !f->SharedMesh()) return Bounds(t->Position(), Vector3::zero);
    return TransformBounds(t->LocalToWorldMatrix(), f->SharedMesh()->GetBounds());
}

}  // namespace Engine
