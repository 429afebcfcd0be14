/*
 * Supplies the shared path base with the pyramid list and the way one pyramid is set up; speeds
 * are degrees per second, since the mover multiplies them by frame time.
 */
#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"

// Pyramids of random size spinning at random speeds.
class VovIradaRotatingPyramidsPathController : public VovIradaPathDecorations {
public:
    std::vector<Engine::Handle<Engine::GameObject>> pyramids;
    float minScale = 0.7f, maxScale = 1.7f;
    float minRotatingSpeed = 100.0f, maxRotatingSpeed = 200.0f;

protected:
    std::vector<Engine::Handle<Engine::GameObject>>& Decorations() override { return pyramids; }
    void Place(Engine::GameObject& pyramid) override;
};
