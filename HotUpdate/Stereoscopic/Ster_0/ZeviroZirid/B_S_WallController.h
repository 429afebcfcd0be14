#pragma once

#include "Engine/Core/Component.h"

// A side wall of a tile: hidden by the sweep.
class B_S_WallController : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};
