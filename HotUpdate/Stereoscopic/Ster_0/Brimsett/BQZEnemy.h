#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector3.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZTouchFunction.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace BrimsettGame {

// A wandering enemy: once its spawn animation is over it walks forward along its facing and turns toward a target
// it draws anew every changeTargetTime, so it moves on curves and never stops; its touch runs its touch functions.
class BQZEnemy : public Engine::Component {
public:
    static constexpr float kTurnRadiansPerSecond = 0.5f;
    static inline Engine::Handle<Engine::GameObject> GameController;

    std::array<float, 4> gameAreaLimits{-6.0f, 6.0f, 6.0f, -2.0f};
    Engine::Handle<Engine::Animator> animatorObject;
    float changeTargetTime = 5.0f;
    float changeTargetTimeCount = 0.0f;
    Engine::Vector3 targetPosition{0.0f, 0.0f, 0.0f};
    float moveSpeed = 1.0f;
    std::string touchTargetTag = "Player";
    std::vector<Types::BQZTouchFunction> touchFunctions;
    std::shared_ptr<Engine::AudioClip> soundHitTarget;
    std::string soundSourceTag = "GameController";
    Engine::Handle<Engine::AudioSource> soundSource;
    bool isSpawning = true;

    void OnCloned(const Engine::CloneMap& map) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    // Operation called by name.
    void SetGameAreaLimits(const std::array<float, 4>& limits) { gameAreaLimits = limits; }

private:
    Engine::Vector3 RandomTarget() const;
};

}  // namespace BrimsettGame
