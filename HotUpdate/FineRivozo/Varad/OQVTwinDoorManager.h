#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace Ostrovane {

// A twin door: after its alarm both panels close towards a gap in the middle and stop there.
class OQVTwinDoorManager : public Engine::Component {
public:
    static constexpr float kRightStop = 3.6f;
    static constexpr float kLeftStop = -3.595f;

    // Scene data.
    Engine::Handle<Engine::GameObject> rightDoorObject, leftDoorObject;
    std::shared_ptr<Engine::AudioClip> doorAlarm, doorClose;
    Engine::Handle<Engine::AudioSource> audioSource;
    bool playOnce = true;

    // Drawn when created.
    bool newSceneType = false;
    float doorOpenDelay = 0.0f;
    float closingSpeed = 0.0f;
    bool doorCanOpen = false;

    void OnCloned(const Engine::CloneMap& map) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine OpenAfterDelay();
};

}  // namespace Ostrovane
