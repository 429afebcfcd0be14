#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"

#include <array>

namespace Engine {
class MeshRenderer;
}
struct H_S_RoadParametersConfiguration;

// One road segment of five lanes: its centre and the points 5 and 10 to either side. It rolls what stands on its
// lanes when placed and, 50 behind the riding skater, asks for the next segment and goes back to its pool.
class H_S_RoadController : public Engine::Component {
public:
    Engine::Handle<Engine::MeshRenderer> meshRenderer;

    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;

    // Builds the lane points and, when `isCreateObjects`, places a vehicle, obstacle, coin row, magnet and shield,
    // each by its own chance and each on a lane of its own.
    void OnSetup(const H_S_RoadParametersConfiguration& paramConfigs, bool isCreateObjects);
    // A left and a right side ground at the surface's half width.
    void CreateGrounds();

    const std::array<Engine::Vector3, 5>& LanePoints() const { return _lanes; }
    // A lane not yet used on this road, drawn uniformly.
    Engine::Vector3 TakeLane();

private:
    std::array<Engine::Vector3, 5> _lanes{};
    std::array<bool, 5> _used{};
};
