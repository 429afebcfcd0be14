#pragma once

#include "Engine/Core/Component.h"

// Turns its object about the vertical axis at 10 degrees a second, its heading decreasing.
class H_S_CameraRotator : public Engine::Component {
public:
    void Update() override;
};
