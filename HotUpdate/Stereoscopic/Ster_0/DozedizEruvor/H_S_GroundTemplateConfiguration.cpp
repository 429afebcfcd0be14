/*
 * Chooses side grounds for an environment and attaches them to a row of roads. LineRoads calls
 * Pick once per side of each road, so neighbouring roads can get different grounds.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_GroundTemplateConfiguration.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Renderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_GroundController.h"

const H_S_GroundController* H_S_GroundTemplateConfiguration::Pick(
    const std::vector<H_S_GroundTemplateConfiguration>& configurations, H_S_EnvironmentType environment, bool left) {
    for (const H_S_GroundTemplateConfiguration& c : configurations) {
        if (c.environmentType != environment) continue;
        const auto& list = left ? c.listLeftGroundControllerTemplate : c.listRightGroundControllerTemplate;
        // The first configuration of the environment decides: if its list is empty, later ones of
        // the same environment are not tried.
        if (list.empty()) return nullptr;
        // The upper bound is excluded, so a list of three gives index 0, 1 or 2.
        return list[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(list.size())))].Get();
    }
    return nullptr;
}

void H_S_GroundTemplateConfiguration::LineRoads(const std::vector<H_S_GroundTemplateConfiguration>& configurations,
                                                H_S_EnvironmentType environment, Engine::Transform* roads) {
    if (!roads || roads->ChildCount() == 0) return;
    const auto* surface = roads->GetChild(0)->GetGameObject()->GetComponentInChildren<Engine::Renderer>();
    // Half the first road's width serves for all roads: a width of 10 puts grounds at x -5 and 5.
    const float e = surface ? surface->WorldBounds().extents.x : 0.0f;
    for (Engine::Transform* road : roads->Children()) {
        for (const bool left : {true, false}) {
            const H_S_GroundController* original = Pick(configurations, environment, left);
            if (!original) continue;
            // Created as a child of the road, so it moves along with it.
            H_S_GroundController* ground = Engine::Instantiate(*original, road);
            ground->GetTransform()->SetLocalPosition({left ? -e : e, 0.0f, 0.0f});
            ground->GetGameObject()->SetActive(true);
        }
    }
}
