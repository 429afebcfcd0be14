#pragma once

#include "Engine/Core/Component.h"

// A colour ball of the track. Its colour is its tag ("Color1", "Color2", "Color3"), also part of its name. A swinging
// ball (move) slides across the track and back; a ball that stops being seen behind the player goes back to the pool.
class Quorrel_BallController : public Engine::Component {
public:
    static constexpr float kSwingSpeed = 5.0f;

    bool move = false;
    float velocity = 0.0f;
    float speed = 0.0f;
    float counter = 0.0f;

    void Start() override;
    void Update() override;
    void OnBecameInvisible() override;
    // Back to rest: not swinging, kinematic.
    void ResetToDefault();
};
