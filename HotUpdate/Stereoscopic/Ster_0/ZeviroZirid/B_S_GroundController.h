#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

#include <vector>

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine

// One tile of the track: the points where pick-ups, blocks and obstacles may stand, and its placement routine,
// which puts one object per frame (adders, coins, shield, magnet on item points; blocks; obstacles), each on a free
// point drawn at random; a kind without a free point left drops the rest of its objects. The sweep behind the
// snake hides the tile, which lays a new filled tile at the front.
class B_S_GroundController : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::Transform>> itemPoints, blockPoints, obstaclePoints;
    Engine::Handle<Engine::MeshRenderer> meshRender;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnTriggerEnter(Engine::Collider& other) override;

    Engine::Vector3 GetLeftPos() const;
    Engine::Vector3 GetRightPos() const;
    void CreateObjects(int bodyPartAdderNumber, int blockNumber, int obstacleNumber, int coinNumber,
                       bool isCreateShield, bool isCreateMagnet);

private:
    float HalfWidth() const;
    Engine::Routine CRCreateObjects(int adders, int blocks, int obstacles, int coins, bool shield, bool magnet);

    std::vector<Engine::Vector3> _free;
};
