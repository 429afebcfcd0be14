#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Vector3.h"

namespace Pellmire {

// Moves a spike or bonus item along the shaft, each physics step while a run is in play and not paused.
class VQZObstacleMover : public Engine::Component {
public:
    // Units per second along the shaft's y (negative: towards the collector below).
    float speed = -4.0f;
    Engine::Vector3 currentPosition;

    void FixedUpdate() override;
};

}  // namespace Pellmire
