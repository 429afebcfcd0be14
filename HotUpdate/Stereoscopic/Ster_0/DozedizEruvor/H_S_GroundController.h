#pragma once

#include "Engine/Core/Component.h"

#include <string>

// A side ground along a road; its name is its template's pool key. It goes back to its pool 25 behind the riding
// skater.
class H_S_GroundController : public Engine::Component {
public:
    std::string groundName = "Forest_Left_Ground_0";

    const std::string& GroundName() const { return groundName; }
    void Update() override;
};
