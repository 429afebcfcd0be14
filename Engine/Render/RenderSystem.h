#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Frustum.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Camera;
class Renderer;

// The Null backend's render step: nothing is drawn, but every frame (phase 11, Render) it decides for each
// registered renderer whether any enabled camera sees it - content to draw, the object's layer in the camera's
// culling mask, world bounds inside the camera's view volume - and tells the renderer's object when that
// changes (OnBecameVisible / OnBecameInvisible). A new renderer starts invisible; one that is disabled or goes
// away while visible becomes invisible from its OnDisable.
//
// Nothing it keeps between frames beyond the renderers' own visible flags changes a result (its lists are only
// reused so that a frame allocates nothing). The app and tests that watch visibility install it with
// Runtime::AddSystem<RenderSystem>() (Install in short).
class RenderSystem : public EngineSystem {
public:
    static RenderSystem& Install(Runtime& runtime) { return runtime.AddSystem<RenderSystem>(); }
    static void Uninstall(Runtime& runtime) { runtime.RemoveSystem<RenderSystem>(); }

    void Render() override;
    // The visibility pass alone (Render calls it); tests may call it between frames.
    void UpdateVisibility();

    static bool Sees(const Camera& camera, const Renderer& renderer);

    // Renderers visible after the last pass, and how many passes have run.
    int VisibleCount() const { return _visibleCount; }
    int64_t PassCount() const { return _passes; }

private:
    struct View {
        Frustum frustum;
        int mask;
    };

    int _visibleCount = 0;
    int64_t _passes = 0;
    std::vector<View> _views;
    // A copy of Renderer::Registered(), refreshed when that moves on: visibility hooks may enable, disable or
    // destroy renderers, which edits the list being traversed.
    std::vector<Handle<Renderer>> _renderers;
    uint64_t _renderersVersion = UINT64_MAX;
};

}  // namespace Engine
