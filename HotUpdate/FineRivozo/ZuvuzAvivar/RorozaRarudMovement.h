#pragma once

#include "Engine/Core/Component.h"

// Leftward travel, unless paused: an obstacle (tagged "Finish") goes once it is past `end`, scenery starts over at
// `start`.
class RorozaRarudMovement : public Engine::Component {
public:
    // Units per second to the left.
    float speed = 2.0f;
    float start = 6.0f;
    float end = -6.0f;

    void Update() override;
};
