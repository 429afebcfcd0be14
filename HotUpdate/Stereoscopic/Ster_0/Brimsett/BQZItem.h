#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZTouchFunction.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace BrimsettGame {

// A pick-up: it plays its spawn animation, then idles; the first touch by the player runs its touch functions,
// leaves its effect and takes it away.
class BQZItem : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> GameController;
    std::string touchTargetTag = "Player";
    std::vector<Types::BQZTouchFunction> touchFunctions;
    Engine::Handle<Engine::GameObject> pickupEffect;
    bool removeOnPickup = true;
    bool isPickedUp = false;
    // Played through the item's animator, whose states are named after the clips.
    std::shared_ptr<Engine::AnimationClip> spawnAnimation, idleAnimation;
    Engine::Handle<Engine::Animator> animator;
    std::shared_ptr<Engine::AudioClip> soundPickup;
    std::string soundSourceTag = "GameController";
    Engine::Handle<Engine::AudioSource> soundSource;
    bool isSpawning = true;

    void OnCloned(const Engine::CloneMap& map) override;
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Routine Appear();
};

}  // namespace BrimsettGame
