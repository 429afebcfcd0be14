#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace Engine

namespace Ostrovane {

// The sliding panel of a single door: after a short alarm it slides across the corridor until it reaches its
// closing place and stays. Delay, speed and places are drawn when the door is created, from the level then. The
// plain mode slides in the door's own frame; the coloured modes place stand and panel and slide in world x.
class OQVDoorManager : public Engine::Component {
public:
    // Scene data.
    int doorDir = 1;
    Engine::Handle<Engine::Transform> stand;
    std::shared_ptr<Engine::AudioClip> doorAlarm, doorClose;
    Engine::Handle<Engine::AudioSource> audioSource;
    bool playOnce = true;

    // Drawn when created.
    bool newSceneType = false;
    float doorOpenDelay = 0.0f;
    float closingSpeed = 0.0f;
    float closingPosition = 0.0f;
    bool doorCanOpen = false;

    // The alarm, and the closing sound the first time (`playOnce` then clears): the sounds of both door kinds when
    // their wait is over.
    static void SoundAlarm(Engine::AudioSource* source, const std::shared_ptr<Engine::AudioClip>& alarm,
                           const std::shared_ptr<Engine::AudioClip>& close, bool& playOnce);

    void OnCloned(const Engine::CloneMap& map) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine OpenAfterDelay();
};

}  // namespace Ostrovane
