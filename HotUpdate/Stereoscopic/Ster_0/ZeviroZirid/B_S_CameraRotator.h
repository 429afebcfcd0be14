#pragma once

#include "Engine/Core/Component.h"

// The home camera turns slowly about the vertical axis, 10 degrees a second.
class B_S_CameraRotator : public Engine::Component {
public:
    void Update() override;
};
