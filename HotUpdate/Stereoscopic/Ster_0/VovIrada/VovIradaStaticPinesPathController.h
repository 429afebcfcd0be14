#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"

// Pines of random size and yaw; nothing moves afterwards.
class VovIradaStaticPinesPathController : public VovIradaPathDecorations {
public:
    std::vector<Engine::Handle<Engine::GameObject>> scallingPines;
    float minPineScale = 0.55f, maxPineScale = 1.15f;

protected:
    std::vector<Engine::Handle<Engine::GameObject>>& Decorations() override { return scallingPines; }
    void Place(Engine::GameObject& pine) override;
};
