/*
 * Measures an obstacle, restarts its effect at each enabling and switches it off once the skater
 * has left it behind.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ObstacleController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"

// The size is that of the world bounds, or zero without a renderer.
Engine::Vector3 H_S_ObstacleController::GetSize() const {
    const Engine::MeshRenderer* r = meshRenderer.Get();
    return r ? r->WorldBounds().Size() : Engine::Vector3::zero;
}

void H_S_ObstacleController::OnCloned(const Engine::CloneMap& map) {
    meshRenderer = map.Remap(meshRenderer);
}

void H_S_ObstacleController::OnEnable() {
    // The search includes inactive children.
    if (auto* effect = GetGameObject()->GetComponentInChildren<Engine::ParticleSystem>(true)) {
        effect->Stop(true);
        effect->Play();
    }
}

void H_S_ObstacleController::Update() {
    // Nothing is retired while the skater is not in the living state.
    if (H_S_PlayerController::IsBehindLivingSkater(GetTransform()->Position().z, 25.0f)) {
        GetGameObject()->SetActive(false);
    }
}
