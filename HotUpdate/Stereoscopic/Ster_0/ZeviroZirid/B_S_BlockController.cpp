#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EffectManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"

#include <string>

void B_S_BlockController::OnCloned(const Engine::CloneMap& map) {
    meshRender = map.Remap(meshRender);
    textMesh = map.Remap(textMesh);
}

void B_S_BlockController::OnTriggerEnter(Engine::Collider& other) {
    if (other.CompareTag("Respawn")) GetGameObject()->SetActive(false);
}

void B_S_BlockController::InitValues(int blockNumber) {
    currentBrokenNumber = blockNumber;
    ShowNumber();
}

void B_S_BlockController::ShowNumber() {
    if (Engine::TextMesh* text = textMesh.Get()) text->Text = std::to_string(currentBrokenNumber);
}

void B_S_BlockController::CountDownBrokenNumber() {
    --currentBrokenNumber;
    if (const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get()) {
        if (B_S_ScoreManager* score = hub->ScoreManager()) score->AddCurrentScore(1);
    }
    ShowNumber();
    if (currentBrokenNumber <= 0) Explode();
}

void B_S_BlockController::Explode() {
    B_S_ServicesManager::Play(&B_S_SoundManager::destroyBlock);
    const Engine::Vector3 at = GetTransform()->Position();
    const Engine::MeshRenderer* renderer = meshRender.Get();
    const float height = renderer ? renderer->WorldBounds().Size().y : 0.0f;
    GetGameObject()->SetActive(false);
    if (B_S_EffectManager* effects = B_S_EffectManager::Instance.Get()) {
        effects->CreateBlockExplode(blockType, at.x, at.y, at.z);
    }
    if (B_S_IngameManager* game = B_S_IngameManager::Instance.Get()) {
        game->CreateFadingText(at.x, at.y + height + 0.1f, at.z, blockType);
    }
}
