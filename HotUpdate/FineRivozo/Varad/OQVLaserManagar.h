#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Ostrovane {

// A laser beam: on for `laserOnTime`, off for `laserOffTime`, in turn, with its sound at each switch-on. A cycle
// already running finishes during a pause; the next one waits for play.
class OQVLaserManagar : public Engine::Component {
public:
    float laserOnTime = 1.25f;
    float laserOffTime = 2.0f;
    bool canLaserStart = false;
    std::shared_ptr<Engine::AudioClip> laserActive;
    Engine::Handle<Engine::AudioSource> audioSource;

    void OnCloned(const Engine::CloneMap& map) override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine Cycle();
    void Switch(bool on);
};

}  // namespace Ostrovane
