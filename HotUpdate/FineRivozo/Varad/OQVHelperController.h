#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Ostrovane {

// Drops a life-up on the corridor every 10 to 20 s of the scene clock. The clock runs on through a pause, so the
// life-ups that fell due during it come one per frame after it.
class OQVHelperController : public Engine::Component {
public:
    float helperCloneIntervalMin = 10.0f;
    float helperCloneIntervalMax = 20.0f;
    float cloneLeftLimit = -3.0f;
    float cloneRightLimit = 3.0f;
    std::vector<Engine::Handle<Engine::GameObject>> helpers;
    // The wait towards the next life-up, and the scene time of the last one.
    float rnd = 0.0f;
    float startTime = 0.0f;
    Engine::Vector3 startPoint;
    // Scene data: whose rotation the life-ups take.
    Engine::Handle<Engine::GameObject> controller;

    void Start() override;
    void Update() override;
};

}  // namespace Ostrovane
