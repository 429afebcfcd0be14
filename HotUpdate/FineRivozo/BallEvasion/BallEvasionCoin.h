#pragma once

#include "Engine/Core/Component.h"

namespace Corvath {

// A coin beside a wall (a trigger, child of its wall). The ball collects it; it then waits hidden in the manager's
// pool for the next wall pair that gets a coin.
class BallEvasionCoin : public Engine::Component {
public:
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};

}  // namespace Corvath
