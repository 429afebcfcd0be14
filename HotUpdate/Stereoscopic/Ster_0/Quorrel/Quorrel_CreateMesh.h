#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math/Vector3.h"

// A track piece: a flat box built once from its four top corners (world space, stored in the piece's local space),
// one unit deep, drawn and collided (convex) with the same mesh. A piece that stops being seen behind the player is
// laid at the front of the track again.
class Quorrel_CreateMesh : public Engine::Component {
public:
    static constexpr float kDepth = 1.0f;

    void createMesh(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3, Engine::Vector3 p4);
    void OnBecameInvisible() override;
};
