#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ItemType.h"

namespace Engine {
class MeshRenderer;
}

// A spinning pick-up: a coin counts one, a magnet counts one and switches the magnet mode on, a shield counts none
// and switches the shield on. A coin within 50 ahead of a magnetised skater flies to it until taken or the run
// stops playing. 20 behind the riding skater an item goes back to its pool.
class H_S_ItemController : public Engine::Component {
public:
    static constexpr float kPullReach = 50.0f;
    static constexpr float kPullSpeed = 150.0f;

    float minRotatingSpeed = 150.0f;
    float maxRotatingSpeed = 350.0f;
    H_S_ItemType itemType = H_S_ItemType::COIN;
    Engine::Handle<Engine::MeshRenderer> meshRenderer;
    int playerLayerMask = 0;
    float rotatingSpeed = 0.0f;

    H_S_ItemType ItemType() const { return itemType; }

    void OnCloned(const Engine::CloneMap& map) override;
    void OnEnable() override;
    void Update() override;

private:
    void Collect();
    Engine::Routine CRMovingToPlayer();
};
