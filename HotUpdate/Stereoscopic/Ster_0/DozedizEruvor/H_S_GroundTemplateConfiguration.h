#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EnvironmentType.h"

#include <vector>

class H_S_GroundController;
namespace Engine {
class Transform;
}

// The side-ground templates of one environment.
struct H_S_GroundTemplateConfiguration {
    H_S_EnvironmentType environmentType = H_S_EnvironmentType::FOREST;
    std::vector<Engine::Handle<H_S_GroundController>> listLeftGroundControllerTemplate;
    std::vector<Engine::Handle<H_S_GroundController>> listRightGroundControllerTemplate;

    // A template drawn uniformly from the left (or right) list of the first configuration of `environment`; null
    // when there is none.
    static const H_S_GroundController* Pick(const std::vector<H_S_GroundTemplateConfiguration>& configurations,
                                            H_S_EnvironmentType environment, bool left);
    // Lines every child of `roads` with a new left and right ground of `environment`, attached to it at the first
    // child's half width to either side.
    static void LineRoads(const std::vector<H_S_GroundTemplateConfiguration>& configurations,
                          H_S_EnvironmentType environment, Engine::Transform* roads);
};
