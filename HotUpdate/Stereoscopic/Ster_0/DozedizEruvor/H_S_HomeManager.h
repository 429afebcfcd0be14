#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_GroundTemplateConfiguration.h"

#include <vector>

namespace Engine {
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace Engine

// The home scene: a stored level of 1040 or more starts over at 1; the showcase skater wears the selected
// character on a road that runs toward -z without end, lined with the last run's scenery.
class H_S_HomeManager : public Engine::Component {
public:
    static constexpr int kLevelLimit = 1040;
    static constexpr float kRoadSpeed = 25.0f;

    Engine::Handle<Engine::Transform> roadsTrans;
    Engine::Handle<Engine::MeshFilter> skaterMeshFilter, skateboardMeshFilter;
    Engine::Handle<Engine::MeshRenderer> skaterMeshRenderer, skateboardMeshRenderer;
    std::vector<H_S_GroundTemplateConfiguration> groundTemplateConfigurations;

    void Awake() override;
    void Start() override;
    void Update() override;
};
