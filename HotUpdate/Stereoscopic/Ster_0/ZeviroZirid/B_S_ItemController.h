#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ItemType.h"

namespace Engine {
class MeshRenderer;
}

// A coin, shield or magnet: spins about the world up axis, is taken once by the snake's head ("Player"), hidden by
// the sweep. A coin flies to the head once the magnet is on while it lies ahead within 20 units, and keeps flying
// after the magnet has run out.
class B_S_ItemController : public Engine::Component {
public:
    static constexpr float kMagnetReach = 20.0f;
    static constexpr float kFlightSpeed = 50.0f;

    float minRotatingSpeed = 150.0f;
    float maxRotatingSpeed = 350.0f;
    Engine::Handle<Engine::MeshRenderer> meshRender;
    B_S_ItemType itemType = B_S_ItemType::COIN;
    float rotatingSpeed = 0.0f;
    bool isHitPlayer = false;

    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    void InitValues();

private:
    Engine::Vector3 RaisedPosition() const;
    Engine::Routine CRWaitForMagnetMode();
};
