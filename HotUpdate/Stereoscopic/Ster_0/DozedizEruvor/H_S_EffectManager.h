/*
 * Declares the effect singleton, which pairs a template with a pool for each kind of effect. The
 * public methods choose the pair and pass it to the private helpers, which do the shared work.
 */
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <vector>

namespace Engine {
class Transform;
}

// The run's effects, each kind a pool whose new objects are made at the requested place: pick-up bursts (2 s),
// vehicle fires (until their vehicle is recycled) and lost-life markers (1.5 s).
class H_S_EffectManager : public ComponentSingleton<H_S_EffectManager, Felmoor::DozedizEruvorRules::kSingleton> {
public:
    using Pool = std::vector<Engine::Handle<Engine::GameObject>>;

    // Originals that Place hands to the pool helper together with the matching list below. Mixing
    // up a pair would put one kind's objects into another kind's pool.
    Engine::Handle<Engine::GameObject> collectCoinItemEffectTemplate, collectMagnetItemEffectTemplate,
        collectShieldItemEffectTemplate, vehicleBurnEffectTemplate, reduceLifeEffectControllerTemplate;
    Pool listCollectCoinItemEffect, listCollectMagnetItemEffect, listCollectShieldItemEffect, listVehicleBurnEffect,
        listReduceLifeEffectController;

    void PlayCollectCoinItemEffect(Engine::Vector3 pos);
    void PlayCollectMagnetItemEffect(Engine::Vector3 pos);
    void PlayCollectShieldItemEffect(Engine::Vector3 pos);
    Engine::Transform* CreateVehicleBurnEffect(Engine::Vector3 pos, Engine::Transform* parent);
    void CreateReduceLifeEffect(Engine::Vector3 pos);

private:
    // Returns the object positioned but not activated, or null, so each caller decides what
    // happens before it is shown.
    static Engine::GameObject* Place(Pool& pool, const Engine::Handle<Engine::GameObject>& original,
                                     Engine::Vector3 pos);
    void Burst(Pool& pool, const Engine::Handle<Engine::GameObject>& original, Engine::Vector3 pos);
    // Takes the handle by value, so the coroutine holds its own copy across the wait.
    Engine::Routine CRBurst(Engine::Handle<Engine::GameObject> effect);
};
