#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockType.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <vector>

// The particle effects of the run, one pool per kind: an effect is placed, shown, played for its start lifetime of
// game time and hidden.
class B_S_EffectManager : public ComponentSingleton<B_S_EffectManager> {
public:
    using Pool = std::vector<Engine::Handle<Engine::GameObject>>;

    Engine::Handle<Engine::GameObject> easyBlockExplodeTemplate, normalBlockExplodeTemplate, mediumBlockExplodeTemplate,
        hardBlockExplodeTemplate, evilBlockExplodeTemplate, bodyPartExplodeTemplate, coinCollectTemplate,
        shieldCollectTemplate;
    Pool listEasyBlockExplode, listNormalBlockExplode, listMediumBlockExplode, listHardBlockExplode,
        listEvilBlockExplode, listBodyPartExplode, listCoinCollectParticle, listShieldCollectParticle;

    // Turned to (270, 0, 0); a type outside EASY..HARD plays the EVIL explosion.
    void CreateBlockExplode(B_S_BlockType type, float x, float y, float z);
    void CreateBodyPartExplode(float x, float y, float z);
    void CreateCoinCollectEffect(float x, float y, float z);
    void CreateShieldCollectEffect(float x, float y, float z);

private:
    void Play(Pool& pool, const Engine::Handle<Engine::GameObject>& original, Engine::Vector3 at, bool turned);
    Engine::Routine CRPlay(Engine::Handle<Engine::GameObject> effect);
};
