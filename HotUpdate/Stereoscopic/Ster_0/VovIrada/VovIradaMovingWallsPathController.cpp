/*
 * Gives each wall a size and a speed, then lets the wall's own component swing it between the
 * positions of the two markers.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaMovingWallsPathController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaMovingWallController.h"

void VovIradaMovingWallsPathController::OnCloned(const Engine::CloneMap& map) {
    VovIradaPathDecorations::OnCloned(map);
    leftWall = map.Remap(leftWall);
    rightWall = map.Remap(rightWall);
}

void VovIradaMovingWallsPathController::Place(Engine::GameObject& wall) {
    const float speed = Engine::Random::Range(minWallMovingSpeed, maxWallMovingSpeed);
    const float s = Engine::Random::Range(minScale, maxScale);
    // The size must be set before Move, whose routine measures the wall's width from its world
    // bounds.
    wall.GetTransform()->SetLocalScale({s, s, s});
    const Engine::Transform* left = leftWall.Get();
    const Engine::Transform* right = rightWall.Get();
    auto* mover = wall.GetComponent<VovIradaMovingWallController>();
    // Without both markers the wall keeps its new size but is not set moving.
    if (mover && left && right) mover->Move(left->Position(), right->Position(), speed);
}
