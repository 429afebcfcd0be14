/*
 * Groups the template handles of one environment; B_S_HomeManager picks a pack by its position in
 * a list and copies the ground and walls from it.
 */
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EnvironmentType.h"

#include <vector>

// One environment's templates: its tile (with a B_S_GroundController), obstacles and side walls.
struct B_S_EnvironmentPack {
    using Templates = std::vector<Engine::Handle<Engine::GameObject>>;

    // Changing this value does not change which pack B_S_HomeManager uses.
    B_S_EnvironmentType environmentType = B_S_EnvironmentType::FOREST;
    Engine::Handle<Engine::GameObject> groundTemplate;
    Templates listObstacleTemplate, listLeftWallTemplate, listRightWallTemplate;

    B_S_EnvironmentType EnvironmentType() const { return environmentType; }
    // The handle is resolved at each call and the result can be null, so callers must check it.
    Engine::GameObject* GroundTemplate() const { return groundTemplate.Get(); }
    const Templates& ListObstacleTemplate() const { return listObstacleTemplate; }
    const Templates& ListLeftWallTemplate() const { return listLeftWallTemplate; }
    const Templates& ListRightWallTemplate() const { return listRightWallTemplate; }
};
