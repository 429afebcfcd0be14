#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"

// Spindles of random size whose bars spin at random speeds.
class VovIradaSpindlesPathController : public VovIradaPathDecorations {
public:
    std::vector<Engine::Handle<Engine::GameObject>> spindles;
    float minScale = 1.0f, maxScale = 1.8f;
    float minRotatingSpeed = 100.0f, maxRotatingSpeed = 200.0f;

protected:
    std::vector<Engine::Handle<Engine::GameObject>>& Decorations() override { return spindles; }
    void Place(Engine::GameObject& spindle) override;
};
