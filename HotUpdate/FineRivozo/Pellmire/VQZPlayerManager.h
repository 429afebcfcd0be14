#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Pellmire {

// The player on its wall: a tap (not on a button, not while paused) flips it to the other wall; a spike touched
// ends the run, a star gives 5 points and a diamond 10.
class VQZPlayerManager : public Engine::Component {
public:
    static constexpr int kStarPoints = 5;
    static constexpr int kDiamondPoints = 10;
    static constexpr float kShakeSeconds = 0.4f;

    Engine::Vector3 _scale;
    Engine::Vector3 _position;
    // Shown where the player crashed.
    Engine::Handle<Engine::GameObject> crashEffect;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    static bool IsButton();
};

}  // namespace Pellmire
