#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"

// Thorns that each draw the distance at which they spring up, their size, time and curve.
class VovIradaGrowingThornsPathController : public VovIradaPathDecorations {
public:
    std::vector<Engine::Handle<Engine::GameObject>> growingThorns;
    float minScale = 1.0f, maxScale = 2.0f;
    float minScalingTime = 1.0f, maxScalingTime = 2.0f;
    float minDistance = 200.0f, maxDistance = 250.0f;
    std::vector<VovIradaLerpType> lerpTypes{VovIradaLerpType::Liner};

protected:
    std::vector<Engine::Handle<Engine::GameObject>>& Decorations() override { return growingThorns; }
    void Place(Engine::GameObject& thorn) override;
};
