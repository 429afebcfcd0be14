#pragma once

#include "Engine/Core/Math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class AudioClip;

using VoiceId = uint64_t;

// One sound handed to the output: what to play and how loud. `volume` is final (source volume x one-shot scale x
// listener volume, 0 while muted), so an output never needs to know about sources or the listener.
struct VoiceDesc {
    std::shared_ptr<const AudioClip> clip;
    std::string sourceName;  // the playing object's name, for records and logs
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    Vector3 position;
    double startOffset = 0.0;  // seconds into the clip
};

// The seam to the audio output (one per outside service). The engine side (sources, the audio system) decides
// what plays and keeps the clock; an output only renders voices. A device output keeps the voices in a table
// that its mixer callback pulls from (clip data is immutable and shared, so the callback reads it without
// copying); calls with an id that has ended or never existed are ignored. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Returns a non-zero id.
    virtual VoiceId Play(const VoiceDesc& voice) = 0;
    virtual void Stop(VoiceId id) = 0;
    virtual void SetPaused(VoiceId id, bool paused) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    virtual void SetPitch(VoiceId id, float pitch) = 0;
    virtual void SetLoop(VoiceId id, bool loop) = 0;
    virtual void SetPosition(VoiceId id, const Vector3& position) = 0;
    virtual void Seek(VoiceId id, double seconds) = 0;

    // The output in use; without one set, the process's recording NullAudioBackend::Default().
    static AudioBackend& Current();
    // nullptr goes back to the default. The caller keeps ownership and must reset it before the backend goes.
    static void SetCurrent(AudioBackend* backend);
};

}  // namespace Engine
