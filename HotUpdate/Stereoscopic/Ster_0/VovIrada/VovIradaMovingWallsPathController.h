/*
 * Holds the walls of a path piece, the ranges for their random size and speed, and the markers
 * that bound their swing.
 */
#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPathDecorations.h"

namespace Engine {
class Transform;
}

// Walls of random size and speed swinging between the two limit markers.
class VovIradaMovingWallsPathController : public VovIradaPathDecorations {
public:
    std::vector<Engine::Handle<Engine::GameObject>> movingWalls;
    float minWallMovingSpeed = 20.0f, maxWallMovingSpeed = 40.0f;
    float minScale = 1.0f, maxScale = 2.0f;
    // Their positions are read once per placement, so moving a marker later does not affect walls
    // already swinging.
    Engine::Handle<Engine::Transform> leftWall, rightWall;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    std::vector<Engine::Handle<Engine::GameObject>>& Decorations() override { return movingWalls; }
    void Place(Engine::GameObject& wall) override;
};
