#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace Engine {
class GameObject;
class MeshRenderer;
}  // namespace Engine

// One segment of the snake (the head has one too). Only a segment a camera sees casts and receives shadows.
class B_S_BodyPartController : public Engine::Component {
public:
    Engine::Handle<Engine::MeshRenderer> meshRender;
    Engine::Handle<Engine::GameObject> shield;

    void OnCloned(const Engine::CloneMap& map) override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    // Swells to `upFactor` times its scale over `scalingTime`, then back over as long.
    void Scale(float upFactor, float scalingTime);
    // Room for `count` swells to be alive at once, made ahead so that starting them allocates nothing.
    void ReserveSwells(size_t count);
    void SetActiveShield(bool active);

private:
    void Shadows(bool on);
    Engine::Routine CRScale(float upFactor, float scalingTime);
};
