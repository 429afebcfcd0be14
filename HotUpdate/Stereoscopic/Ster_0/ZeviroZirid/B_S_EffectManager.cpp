/*
 * Shows short particle effects using objects kept in pools. Each Create method chooses a pool with
 * its template and hands both to Play, which takes an object, places it, shows it and starts
 * CRPlay. That routine plays the particles, waits for their lifetime and hides the object, which
 * is not destroyed and so stays in its pool.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EffectManager.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerPool.h"

void B_S_EffectManager::CreateBlockExplode(B_S_BlockType type, float x, float y, float z) {
    switch (type) {
        case B_S_BlockType::EASY:
            Play(listEasyBlockExplode, easyBlockExplodeTemplate, {x, y, z}, true);
            break;
        case B_S_BlockType::NORMAL:
            Play(listNormalBlockExplode, normalBlockExplodeTemplate, {x, y, z}, true);
            break;
        case B_S_BlockType::MEDIUM:
            Play(listMediumBlockExplode, mediumBlockExplodeTemplate, {x, y, z}, true);
            break;
        case B_S_BlockType::HARD:
            Play(listHardBlockExplode, hardBlockExplodeTemplate, {x, y, z}, true);
            break;
        default:
            Play(listEvilBlockExplode, evilBlockExplodeTemplate, {x, y, z}, true);
            break;
    }
}

void B_S_EffectManager::CreateBodyPartExplode(float x, float y, float z) {
    Play(listBodyPartExplode, bodyPartExplodeTemplate, {x, y, z}, false);
}

void B_S_EffectManager::CreateCoinCollectEffect(float x, float y, float z) {
    Play(listCoinCollectParticle, coinCollectTemplate, {x, y, z}, false);
}

void B_S_EffectManager::CreateShieldCollectEffect(float x, float y, float z) {
    Play(listShieldCollectParticle, shieldCollectTemplate, {x, y, z}, false);
}

void B_S_EffectManager::Play(Pool& pool, const Engine::Handle<Engine::GameObject>& original, Engine::Vector3 at,
                             bool turned) {
    Engine::GameObject* effect = Felmoor::RunnerPool::Take(pool, original.Get());
    if (!effect) return;
    // Placed and turned before it is shown, so a reused object does not appear at its former
    // place.
    effect->GetTransform()->SetPosition(at);
    // Only block explosions are turned; the other effects keep the rotation they already have.
    if (turned) effect->GetTransform()->SetEulerAngles({270.0f, 0.0f, 0.0f});
    effect->SetActive(true);
    StartCoroutine(CRPlay(Engine::Handle<Engine::GameObject>(effect)));
}

// The handle is taken by value, so the routine owns its copy across the wait, after Play has
// returned.
Engine::Routine B_S_EffectManager::CRPlay(Engine::Handle<Engine::GameObject> effect) {
    Engine::ParticleSystem* particles = effect->GetComponent<Engine::ParticleSystem>();
    // An object without a particle system gets a lifetime of 0 and is hidden once that zero wait
    // ends.
    const float lifetime = particles ? particles->StartLifetime : 0.0f;
    if (particles) particles->Play();
    co_await Engine::Seconds(lifetime);
    // The handle is resolved again because the object may have been destroyed during the wait.
    if (Engine::GameObject* go = effect.Get()) go->SetActive(false);
}
