#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"

#include <string>

namespace Engine {
class MeshRenderer;
}

// A standing obstacle; its name is its template's pool key. Shown, it restarts its effect; 25 behind the riding
// skater it goes back to its pool.
class H_S_ObstacleController : public Engine::Component {
public:
    std::string obstacleName = "Traffic_Cone";
    Engine::Handle<Engine::MeshRenderer> meshRenderer;

    const std::string& ObstacleName() const { return obstacleName; }
    Engine::Vector3 GetSize() const;

    void OnCloned(const Engine::CloneMap& map) override;
    void OnEnable() override;
    void Update() override;
};
