#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"

namespace Engine {
class GameObject;
}

class RainbowUIManager;

// Climbs with the player while a run is in play, never down: a fraction `speed` x frame time of the way each frame.
class RainbowCameraFollow : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> TargetYFollow;
    float speed = 6.0f;
    float yOffset = 1.5f;
    Engine::Handle<RainbowUIManager> uIManager;
    float interpolation = 0.0f;
    Engine::Vector3 position;

    void LateUpdate() override;
};
