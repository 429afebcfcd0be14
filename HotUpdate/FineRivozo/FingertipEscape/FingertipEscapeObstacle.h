#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"

// One bar of a fingertip-escape bar pair. Both bars of a pair sweep across the screen at the same velocity with a
// gap between them; each knows the other (`group`) and its place in the pair (`index` 0 or 1), so the pair goes
// back to the pool once, whichever bar leaves the screen first.
class FingertipEscapeObstacle : public Engine::Component {
public:
    // World units per second, in world axes.
    Engine::Vector3 Speed;
    // 0 for the first bar of its pair, 1 for the second.
    int index = 0;
    Engine::Handle<FingertipEscapeObstacle> group;

    // Direction 0 moves right, 1 left, 2 down, 3 up, at the manager's bar speed; any other stops the bar.
    // `isCircle` has no effect.
    void SetSpeed(int direction, FingertipEscapeObstacle* partner, bool isCircle);

    void Update() override;
};
