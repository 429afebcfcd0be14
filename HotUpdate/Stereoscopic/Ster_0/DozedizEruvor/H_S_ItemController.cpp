/*
 * Runs a pick-up from the moment it is enabled until it is taken or left behind. Update spins it,
 * tests its box against the player layer and retires it once the skater is well past. A coin also
 * runs a routine that waits for the magnet mode and then flies to the skater; it only moves the
 * coin, and the box test in Update still does the collecting. Both ways out detach the item and
 * switch it off, and the next OnEnable starts it afresh.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ItemController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EffectManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"

void H_S_ItemController::OnCloned(const Engine::CloneMap& map) {
    meshRenderer = map.Remap(meshRenderer);
}

// The speed is drawn anew at each enabling. itemType has to be set before the item is enabled,
// since only a coin starts the pull routine here.
void H_S_ItemController::OnEnable() {
    rotatingSpeed = Engine::Random::Range(minRotatingSpeed, maxRotatingSpeed);
    if (itemType == H_S_ItemType::COIN) StartCoroutine(CRMovingToPlayer());
}

void H_S_ItemController::Update() {
    GetTransform()->Rotate(Engine::Vector3{0.0f, 1.0f, 0.0f}, rotatingSpeed * Engine::Time::DeltaTime(),
                           Engine::Space::World);
    if (const Engine::MeshRenderer* r = meshRenderer.Get()) {
        const Engine::Bounds b = r->WorldBounds();
        if (Engine::Physics::CheckBox(b.center, b.extents, GetTransform()->Rotation(), playerLayerMask)) {
            Collect();
            // Collect has already detached the item and switched it off, so the distance test is
            // skipped.
            return;
        }
    }
    // With the skater at z 100, the item is retired at z 80 or less.
    if (H_S_PlayerController::IsBehindLivingSkater(GetTransform()->Position().z, 20.0f)) {
        GetTransform()->SetParent(nullptr, true);
        GetGameObject()->SetActive(false);
    }
}

void H_S_ItemController::Collect() {
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    H_S_SoundManager* sound = hub ? hub->SoundManager() : nullptr;
    H_S_CoinManager* coins = hub ? hub->CoinManager() : nullptr;
    H_S_EffectManager* effects = H_S_EffectManager::Instance.Get();
    H_S_PlayerController* skater = H_S_PlayerController::Instance.Get();
    const Engine::MeshRenderer* r = meshRenderer.Get();
    // Effects play at the centre of the mesh, or at the item's own position without a renderer.
    const Engine::Vector3 at = r ? r->WorldBounds().center : GetTransform()->Position();
    switch (itemType) {
        case H_S_ItemType::COIN:
            if (sound) sound->PlaySound(sound->CollectCoinItem());
            if (coins) coins->AddCollectedCoins(1);
            if (effects) effects->PlayCollectCoinItemEffect(at);
            break;
        case H_S_ItemType::MAGNET:
            if (sound) sound->PlaySound(sound->EnableMagnetMode());
            if (coins) coins->AddCollectedCoins(1);
            if (effects) effects->PlayCollectMagnetItemEffect(at);
            // A magnet taken while the mode is already on still counts its coin, but
            // ActiveMagnetMode returns at once and the time left is not extended.
            if (skater) skater->ActiveMagnetMode();
            break;
        case H_S_ItemType::SHIELD:
            if (sound) sound->PlaySound(sound->EnableShieldMode());
            if (effects) effects->PlayCollectShieldItemEffect(at);
            if (skater) skater->ActiveShieldMode();
            break;
    }
    GetTransform()->SetParent(nullptr, true);
    GetGameObject()->SetActive(false);
}

// Has two phases: wait until the magnet catches the coin, then chase the skater.
Engine::Routine H_S_ItemController::CRMovingToPlayer() {
    co_await Engine::NextFrame();
    for (;;) {
        const H_S_PlayerController* skater = H_S_PlayerController::Instance.Get();
        if (skater && skater->IsActiveMagnetMode) {
            const float ahead = GetTransform()->Position().z - skater->GetTransform()->Position().z;
            // Only z counts, not the sideways distance: with the skater at 100, coins above 100
            // and up to 150 are caught.
            if (ahead > 0.0f && ahead <= kPullReach) break;
        }
        co_await Engine::NextFrame();
    }
    // The magnet mode is not tested again, so a coin once caught keeps flying after the mode ends.
    for (;;) {
        const H_S_IngameManager* game = H_S_IngameManager::Instance.Get();
        const H_S_PlayerController* skater = H_S_PlayerController::Instance.Get();
        // Ends the routine for good; only another OnEnable starts a new one.
        if (!game || !skater || game->IngameState() != H_S_IngameState::Ingame_Playing) co_return;
        const Engine::Vector3 to = skater->GetTransform()->Position() - GetTransform()->Position();
        // A distance near zero has no direction to normalise, so the coin stays put for that
        // frame.
        if (to.Magnitude() >= 1e-5f) {
            // A frame of 0.02 s allows 3 units; the cap at the remaining distance keeps the coin
            // from overshooting.
            const float step = std::min(kPullSpeed * Engine::Time::DeltaTime(), to.Magnitude());
            GetTransform()->SetPosition(GetTransform()->Position() + to.Normalized() * step);
        }
        co_await Engine::NextFrame();
    }
}
