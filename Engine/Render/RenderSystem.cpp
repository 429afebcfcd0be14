#include "Engine/Render/RenderSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Frustum.h"
#include "Engine/Render/Renderer.h"

#include <vector>

namespace Engine {

namespace {
RenderSystem& Shared() {
    static RenderSystem instance;
    return instance;
}
}  // namespace

RenderSystem& RenderSystem::Install(Runtime& runtime) {
    runtime.AddSystem(&Shared());
    return Shared();
}

void RenderSystem::Uninstall(Runtime& runtime) {
    runtime.RemoveSystem(&Shared());
}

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
    struct View {
        Frustum frustum;
        int mask;
    };
    std::vector<View> views;
    for (Camera* c : Camera::AllCameras()) {
        if (c->CullingMask() == 0) continue;
        views.push_back({c->ViewFrustum(), c->CullingMask()});
    }

    // A copy: visibility hooks may enable, disable or destroy renderers.
    const std::vector<Handle<Renderer>> renderers = Renderer::Registered();
    int visible = 0;
    for (const Handle<Renderer>& h : renderers) {
        Renderer* r = h.Get();
        if (!r || !r->IsActiveAndEnabled()) continue;
        bool seen = false;
        const GameObject* go = r->GetGameObject();
        const int layer = go->Layer();
        if (r->HasContent() && layer >= 0 && layer < 32) {
            const Bounds bounds = r->WorldBounds();
            for (const View& v : views) {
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
