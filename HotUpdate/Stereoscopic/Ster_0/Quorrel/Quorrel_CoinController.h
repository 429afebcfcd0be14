#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

// A coin on the track: it bobs and turns until a collider enters it, which adds a coin and lifts it away.
class Quorrel_CoinController : public Engine::Component {
public:
    static constexpr float kBob = 0.5f;
    static constexpr float kBobSeconds = 0.5f;
    static constexpr float kTurnDegrees = 2.0f;
    static constexpr float kLift = 10.0f;
    static constexpr float kLiftSeconds = 0.125f;

    bool stop = false;

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    // The pick-up motion without the coin.
    void GoUp();

private:
    Engine::Routine Bob();
    Engine::Routine Turn();
    Engine::Routine PickUp();
};
