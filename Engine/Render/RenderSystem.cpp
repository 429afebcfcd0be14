#include "Engine/Render/RenderSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Frustum.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

void RenderSystem::Render() {
    UpdateVisibility();
}

bool RenderSystem::Sees(const Camera& camera, const Renderer& renderer) {
    const GameObject* go = renderer.GetGameObject();
    if (!go || !camera.SeesLayer(go->Layer()) || !renderer.HasContent()) return false;
    return camera.ViewFrustum().Intersects(renderer.WorldBounds());
}

void RenderSystem::UpdateVisibility() {
    ++_passes;
    _views.clear();
    for (const Handle<Camera>& h : Camera::Registered()) {
        const Camera* c = h.Get();
        if (!c || !c->IsActiveAndEnabled() || c->CullingMask() == 0) continue;
        _views.push_back({c->ViewFrustum(), c->CullingMask()});
    }

    if (_renderersVersion != Renderer::RegisteredVersion()) {
        // As much room as the registry keeps: a renderer enabled into room the registry had then finds room here
        // too, where an exact copy would grow by one at each new high.
        _renderers.reserve(Renderer::Registered().capacity());
        _renderers.assign(Renderer::Registered().begin(), Renderer::Registered().end());
        _renderersVersion = Renderer::RegisteredVersion();
    }
    int visible = 0;
    // By index, the handle copied out: a hook that runs a pass of its own may refill the buffers under us.
    for (size_t i = 0; i < _renderers.size(); ++i) {
        const Handle<Renderer> h = _renderers[i];
        Renderer* r = h.Get();
        if (!r || !r->IsActiveAndEnabled()) continue;
        bool seen = false;
        const GameObject* go = r->GetGameObject();
        const int layer = go->Layer();
        if (r->HasContent() && layer >= 0 && layer < 32) {
            const Bounds bounds = r->WorldBounds();
            for (const View& v : _views) {
                if (((static_cast<unsigned>(v.mask) >> layer) & 1u) && v.frustum.Intersects(bounds)) {
                    seen = true;
                    break;
                }
            }
        }
        r->SetVisible(seen);
        // The hooks may have destroyed the renderer.
        if (Renderer* still = h.Get(); still && still->IsVisible()) ++visible;
    }
    _visibleCount = visible;
}

}  // namespace Engine
