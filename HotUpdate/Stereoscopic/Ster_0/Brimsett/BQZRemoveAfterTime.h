#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <memory>

namespace Engine {
class AnimationClip;
class Animator;
class GameObject;
}  // namespace Engine

namespace BrimsettGame {

// Takes its object away removeAfterTime seconds after it starts, its remove animation (when set) ending then, and
// leaves its effect.
class BQZRemoveAfterTime : public Engine::Component {
public:
    float removeAfterTime = 10.0f;
    std::shared_ptr<Engine::AnimationClip> removeAnimation;
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<Engine::GameObject> removeEffect;

    void OnCloned(const Engine::CloneMap& map) override;
    void Start() override;

private:
    Engine::Routine Remove();
};

}  // namespace BrimsettGame
