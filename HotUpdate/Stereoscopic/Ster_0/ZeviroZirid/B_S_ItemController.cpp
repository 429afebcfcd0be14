/*
 * Runs a pick-up from its placing to its taking. InitValues readies it for each use and, for a
 * coin, starts the coroutine that waits for the magnet and then flies to the snake. The flight
 * itself collects nothing: the trigger does that, gives the reward and hides the object.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ItemController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EffectManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"

void B_S_ItemController::OnCloned(const Engine::CloneMap& map) {
    // A copy must point at its own renderer and not the template's, or RaisedPosition would
    // measure the wrong object.
    meshRender = map.Remap(meshRender);
}

void B_S_ItemController::InitValues() {
    rotatingSpeed = Engine::Random::Range(minRotatingSpeed, maxRotatingSpeed);
    // A pooled item comes back with the flag still set from its last taking, and without this
    // reset it could not be taken again.
    isHitPlayer = false;
    if (itemType == B_S_ItemType::COIN) StartCoroutine(CRWaitForMagnetMode());
}

void B_S_ItemController::Update() {
    GetTransform()->Rotate(Engine::Vector3{0.0f, 1.0f, 0.0f} * rotatingSpeed * Engine::Time::DeltaTime(),
                           Engine::Space::World);
}

Engine::Vector3 B_S_ItemController::RaisedPosition() const {
    const Engine::MeshRenderer* r = meshRender.Get();
    // Effects appear one full mesh height above the item's position, or right at it when there is
    // no renderer.
    return GetTransform()->Position() + Engine::Vector3{0.0f, r ? r->WorldBounds().Size().y : 0.0f, 0.0f};
}

void B_S_ItemController::OnTriggerEnter(Engine::Collider& other) {
    if (other.CompareTag("Player") && !isHitPlayer) {
        // Set before the reward, so another contact with the head cannot pay out twice.
        isHitPlayer = true;
        B_S_PlayerController* snake = B_S_PlayerController::Instance.Get();
        B_S_EffectManager* effects = B_S_EffectManager::Instance.Get();
        const Engine::Vector3 at = RaisedPosition();
        switch (itemType) {
            case B_S_ItemType::MAGNET:
                B_S_ServicesManager::Play(&B_S_SoundManager::enableMagnetMode);
                // With the magnet already on, the item is still used up with its sound, but the
                // mode is not set again.
                if (snake && !snake->IsOnMagnetMode) snake->SetMagetMode(true);
                break;
            case B_S_ItemType::SHIELD:
                B_S_ServicesManager::Play(&B_S_SoundManager::enableShield);
                if (effects) effects->CreateShieldCollectEffect(at.x, at.y, at.z);
                if (snake && !snake->IsImmortal) snake->EnableAllShields();
                break;
            case B_S_ItemType::COIN:
                B_S_ServicesManager::Play(&B_S_SoundManager::collectCoin);
                if (const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get()) {
                    if (B_S_CoinManager* coins = hub->CoinManager()) coins->AddCollectedCoins(1);
                }
                if (effects) effects->CreateCoinCollectEffect(at.x, at.y, at.z);
                break;
        }
        GetGameObject()->SetActive(false);
    } else if (other.CompareTag("Respawn")) {
        GetGameObject()->SetActive(false);
    }
}

Engine::Routine B_S_ItemController::CRWaitForMagnetMode() {
    co_await Engine::NextFrame();
    for (;;) {
        const B_S_PlayerController* snake = B_S_PlayerController::Instance.Get();
        if (snake && snake->IsOnMagnetMode) {
            const Engine::Vector3 head = snake->GetTransform()->Position();
            const Engine::Vector3 at = GetTransform()->Position();
            // Only a coin ahead of the head starts to fly: at z 30 with the head at z 12 in line
            // it is 18 away and goes, while one already passed stays.
            if (at.z > head.z && Engine::Vector3::Distance(at, head) <= kMagnetReach) break;
        }
        co_await Engine::NextFrame();
    }
    // The coin leaves its parent so that the parent no longer moves or hides it in flight.
    GetTransform()->SetParent(nullptr, true);
    for (;;) {
        const B_S_PlayerController* snake = B_S_PlayerController::Instance.Get();
        if (!snake) co_return;
        const Engine::Vector3 to = snake->GetTransform()->Position() - GetTransform()->Position();
        // A coin already at the head has no direction to normalize, so it skips the move for that
        // frame.
        if (to.Magnitude() > 0.00001f) {
            // At 50 units a second a frame of 0.02 s moves the coin 1 unit; the direction is taken
            // anew each frame to follow the head.
            GetTransform()->SetPosition(GetTransform()->Position() +
                                        to.Normalized() * kFlightSpeed * Engine::Time::DeltaTime());
        }
        co_await Engine::NextFrame();
    }
}
