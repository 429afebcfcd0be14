#pragma once

#include "Engine/Core/Component.h"

// On every brick and bridge of a level: a laser shot that reaches it breaks it. Laser hits drop nothing.
class BricksBreakerBricktrigger : public Engine::Component {
public:
    // Shots are copies of the template named "laser"; a pick-up named "laserbrick" passing by is no shot.
    static constexpr const char* kShotName = "laser(Clone)";

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};
