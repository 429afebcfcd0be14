#pragma once

#include "Engine/Core/Component.h"

namespace Tamberly {

// An enemy ball rolling towards the player at a speed of its own; one that gets past ends the run.
class TamberlyEnemyBallController : public Engine::Component {
public:
    float speed = 0.0f;
    float destroyThreshold = -6.5f;

    void Start() override;
    void Update() override;
};

}  // namespace Tamberly
