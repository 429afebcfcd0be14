#pragma once

#include "Engine/Core/Component.h"

// One block of the bridge. It slides straight up or down while moving and stands still while the game is paused;
// it does not turn at the screen edge.
class LineUpObstacle : public Engine::Component {
public:
    // Signed: up is positive.
    float speed = 0.0f;
    bool moving = false;

    // Down when the block stands above 1, else up, at `s` units a second.
    void StartMoving(float s);
    void StopMoving();

    void Update() override;
};
