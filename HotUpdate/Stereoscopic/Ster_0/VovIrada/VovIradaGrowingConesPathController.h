#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"

namespace Engine {
class Transform;
}

// Cones that shrink to nothing and grow back, each along its curve, for as long as the piece is shown.
class VovIradaGrowingConesPathController : public VovIradaPathDecorations {
public:
    std::vector<Engine::Handle<Engine::GameObject>> growingCones;
    float minScale = 1.0f, maxScale = 2.0f;
    float minScalingUpTime = 1.0f, maxScalingUpTime = 3.0f;
    float minScalingDownTime = 1.0f, maxScalingDownTime = 1.5f;
    VovIradaLerpType scalingUpLerpType = VovIradaLerpType::Liner;
    VovIradaLerpType scalingDownLerpType = VovIradaLerpType::Liner;

protected:
    std::vector<Engine::Handle<Engine::GameObject>>& Decorations() override { return growingCones; }
    void Place(Engine::GameObject& cone) override;

private:
    Engine::Routine Breathe(Engine::Handle<Engine::Transform> cone);
};
