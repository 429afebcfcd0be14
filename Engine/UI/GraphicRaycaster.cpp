#include "Engine/UI/GraphicRaycaster.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/UiRegistry.h"

#include <algorithm>

namespace Engine {
namespace {
// Canvas groups (up to the first that ignores its parents) must block, and every mask above must contain the point.
bool PassesAncestors(const GameObject* go, Vector2 point, const Camera* cam) {
    bool groupsDone = false;
    bool pass = true;
    for (Transform* t = go->GetTransform(); t && pass; t = t->Parent()) {
        bool stopGroups = false;
        UIBehaviour::ForEach(t->GetGameObject(), [&](UIBehaviour& b) {
            if (!pass || !b.IsActiveAndEnabled()) return;
            if (!groupsDone && b.HasRole(UIBehaviour::kCanvasGroup)) {
                auto& g = static_cast<CanvasGroup&>(b);
                if (!g.BlocksRaycasts()) pass = false;
                if (g.IgnoreParentGroups()) stopGroups = true;
            }
            if (b.HasRole(UIBehaviour::kRectMask) && !static_cast<RectMask2D&>(b).Contains(point, cam)) pass = false;
        });
        if (stopGroups) groupsDone = true;
    }
    return pass;
}
}  // namespace

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    Graphic::EnsureDrawOrder();
    for (Graphic* g : UiRegistry::Graphics()) {
        if (!g->RaycastTarget || !g->IsActiveAndEnabled()) continue;
        Canvas* root = g->RootCanvas();
        if (!root) continue;
        const Camera* cam = root->EventCamera();
        if (!g->Raycast(screenPoint, cam)) continue;
        if (!PassesAncestors(g->GetGameObject(), screenPoint, cam)) continue;
        RaycastResult r;
        r.GameObject = g->GetGameObject();
        r.Graphic = g;
        r.ScreenPosition = screenPoint;
        r.Order = g->DrawOrder();
        // Kept in order as it fills, front-most first and ties in registry order: a stable sort would take a buffer
        // from the heap on every pointer frame over two or more graphics.
        results.push_back(r);
        for (size_t i = results.size() - 1; i > 0 && results[i - 1].Order < results[i].Order; --i) {
            std::swap(results[i - 1], results[i]);
        }
    }
}

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

}  // namespace Engine
