/*
 * Plays effects at a world position by taking an object from the pool of its kind, placing it and
 * activating it. Pick-up bursts share Burst, whose coroutine switches them off after two seconds.
 * Vehicle fires and lost-life markers get no timer here, so their end is decided outside this
 * class.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EffectManager.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ReduceLifeEffectController.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerPool.h"

Engine::GameObject* H_S_EffectManager::Place(Pool& pool, const Engine::Handle<Engine::GameObject>& original,
                                             Engine::Vector3 pos) {
    Engine::GameObject* effect = Felmoor::RunnerPool::Take(pool, original.Get(), pos);
    // Set for new and reused objects alike, so a pooled effect doesn't depend on where it last
    // stood.
    if (effect) effect->GetTransform()->SetPosition(pos);
    return effect;
}

void H_S_EffectManager::Burst(Pool& pool, const Engine::Handle<Engine::GameObject>& original, Engine::Vector3 pos) {
    Engine::GameObject* effect = Place(pool, original, pos);
    if (!effect) return;
    effect->SetActive(true);
    StartCoroutine(CRBurst(Engine::Handle<Engine::GameObject>(effect)));
}

Engine::Routine H_S_EffectManager::CRBurst(Engine::Handle<Engine::GameObject> effect) {
    if (auto* particles = effect->GetComponent<Engine::ParticleSystem>()) particles->Play();
    co_await Engine::Seconds(2.0);
    // The handle is resolved again because the object may have been destroyed during the wait.
    if (Engine::GameObject* go = effect.Get()) go->SetActive(false);
}

void H_S_EffectManager::PlayCollectCoinItemEffect(Engine::Vector3 pos) {
    Burst(listCollectCoinItemEffect, collectCoinItemEffectTemplate, pos);
}

void H_S_EffectManager::PlayCollectMagnetItemEffect(Engine::Vector3 pos) {
    Burst(listCollectMagnetItemEffect, collectMagnetItemEffectTemplate, pos);
}

void H_S_EffectManager::PlayCollectShieldItemEffect(Engine::Vector3 pos) {
    Burst(listCollectShieldItemEffect, collectShieldItemEffectTemplate, pos);
}

// Returns the fire's transform, now a child of the given parent, so the caller can detach or stop
// it later. Null means the pool gave no object.
Engine::Transform* H_S_EffectManager::CreateVehicleBurnEffect(Engine::Vector3 pos, Engine::Transform* parent) {
    Engine::GameObject* effect = Place(listVehicleBurnEffect, vehicleBurnEffectTemplate, pos);
    if (!effect) return nullptr;
    effect->GetTransform()->SetParent(parent, true);
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<Engine::ParticleSystem>()) particles->Play();
    return effect->GetTransform();
}

void H_S_EffectManager::CreateReduceLifeEffect(Engine::Vector3 pos) {
    Engine::GameObject* marker = Place(listReduceLifeEffectController, reduceLifeEffectControllerTemplate, pos);
    if (!marker) return;
    marker->SetActive(true);
    // A marker without this controller is still shown, but nothing here moves or hides it.
    if (auto* controller = marker->GetComponent<H_S_ReduceLifeEffectController>()) controller->MoveUp();
}
