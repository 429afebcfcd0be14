#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Routine.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace BrimsettGame {

// The player's character: it faces its target and walks straight to it; power-ups speed it up, rescale it and make
// it immortal or a killer; an enemy's touch makes it die once (an immortal or dead one only logs the call).
class BQZPlayer : public Engine::Component {
public:
    static constexpr float kRescaleSeconds = 1.0f;

    Engine::Vector3 targetPosition{0.0f, 0.0f, 0.0f};
    float moveSpeed = 3.0f;
    float speedMultiplier = 1.0f;
    bool isDead = false;
    bool isImmortal = false;
    bool isKiller = false;
    Engine::Handle<Engine::GameObject> deathEffect;
    Engine::Handle<Engine::Animator> animatorObject;
    Engine::Vector3 currentPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 previousPosition{0.0f, 0.0f, 0.0f};

    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;

    // Operations called by name.
    void SetSpeedMultiplier(float setValue);
    void Rescale(float targetScale);
    void ToggleImmortal() { isImmortal = !isImmortal; }
    void ToggleKiller() { isKiller = !isKiller; }
    void Die();
    void SetTargetPosition(Engine::Vector3 point) { targetPosition = point; }

private:
    Engine::Routine ScaleTo(float targetScale);

    Engine::RoutineHandle _scaling;
};

}  // namespace BrimsettGame
