#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"

// Rocks stretched at random along each axis; nothing moves afterwards.
class VovIradaStaticRocksPathController : public VovIradaPathDecorations {
public:
    std::vector<Engine::Handle<Engine::GameObject>> scallingRocks;
    float minScaleX = 1.0f, maxScaleX = 3.0f;
    float minScaleY = 1.5f, maxScaleY = 3.0f;
    float minScaleZ = 1.0f, maxScaleZ = 2.0f;

protected:
    std::vector<Engine::Handle<Engine::GameObject>>& Decorations() override { return scallingRocks; }
    void Place(Engine::GameObject& rock) override;
};
