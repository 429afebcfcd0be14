/*
 * Lines the finish road with side grounds, one request to the pool manager for each stretch that
 * has a live renderer.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_FinishRoadController.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PoolManager.h"

void H_S_FinishRoadController::OnCloned(const Engine::CloneMap& map) {
    for (auto& r : meshRenderers) r = map.Remap(r);
}

void H_S_FinishRoadController::OnSetup() {
    H_S_PoolManager* pool = H_S_PoolManager::Instance.Get();
    if (!pool) return;
    for (const auto& h : meshRenderers) {
        if (const Engine::MeshRenderer* r = h.Get()) {
            // Extents are half sizes, so this passes half the stretch's width.
            pool->LineWithGrounds(r->GetTransform()->Position(), r->WorldBounds().extents.x);
        }
    }
}
