#pragma once

#include "Engine/Core/Component.h"

// Turns its object about the screen's axis at a steady rate: the anchors of a ring layout, which the items follow.
class HFRing : public Engine::Component {
public:
    float DegreesPerSecond = 20.0f;

    void Update() override;

private:
    float _angle = 0.0f;
};
