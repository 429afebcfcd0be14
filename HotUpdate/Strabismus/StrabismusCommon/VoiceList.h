#pragma once

#include "Engine/Core/Math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

// A training's voices, found by clip name. A voice that is missing is simply not played; a voice whose length a run
// waits on counts as 0 s when missing, with an error line, so a scene short of a clip never hangs on it.
class VoiceList {
public:
    std::vector<std::shared_ptr<Engine::AudioClip>> Clips;

    // The first clip of that name, or null.
    std::shared_ptr<Engine::AudioClip> Find(const std::string& name) const;
    // Every clip of that name as a one-shot on `source`; nothing without a source.
    void PlayOneShot(Engine::AudioSource* source, const std::string& name) const;
    // Every clip of that name played at a point.
    void PlayAtPoint(const std::string& name, Engine::Vector3 position) const;
    // How long a run waits for the voice of that name.
    float WaitSeconds(const std::string& name) const;
    // The same for the clip at `index` (the lists whose waits take a clip by position).
    float WaitSeconds(size_t index) const;
};
