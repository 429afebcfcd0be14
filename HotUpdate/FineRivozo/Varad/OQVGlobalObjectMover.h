#pragma once

#include "Engine/Core/Component.h"

namespace Ostrovane {

// Carries a spawned object towards the craft along -z at the game's speed, and removes it past the craft.
class OQVGlobalObjectMover : public Engine::Component {
public:
    float speed = 1.9f;
    float destroyThreshold = -9.0f;

    void Update() override;
};

}  // namespace Ostrovane
