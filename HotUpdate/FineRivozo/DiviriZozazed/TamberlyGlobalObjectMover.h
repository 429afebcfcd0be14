#pragma once

#include "Engine/Core/Component.h"

namespace Tamberly {

// Carries a maze piece towards the player and removes it past the player. It tests only the pause, so mazes keep
// travelling after a game over.
class TamberlyGlobalObjectMover : public Engine::Component {
public:
    float speed = 2.0f;
    float destroyThreshold = -10.0f;

    void Update() override;
};

}  // namespace Tamberly
