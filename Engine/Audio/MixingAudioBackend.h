#pragma once

#include "Engine/Audio/AudioBackend.h"

#include <map>
#include <memory>
#include <mutex>

namespace Engine {

class AudioClip;

// The software mixer behind a device output: the main thread changes the voice table through the AudioBackend
// calls, the device's callback thread pulls mixed frames with Mix. Clips are resampled linearly to the device
// rate (times the voice's pitch); mono clips go to every output channel, more channels than the output has
// are folded down. Position is carried but not panned (the product's sound is 2D). Thread-safe.
class MixingAudioBackend : public AudioBackend {
public:
    VoiceId Play(const VoiceDesc& voice) override;
    void Stop(VoiceId id) override;
    void SetPaused(VoiceId id, bool paused) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPitch(VoiceId id, float pitch) override;
    void SetLoop(VoiceId id, bool loop) override;
    void SetPosition(VoiceId id, const Vector3& position) override;
    void Seek(VoiceId id, double seconds) override;

    // Writes `frames` interleaved frames of `channels` channels at `rate` Hz into `out` (overwriting it, silence
    // when nothing plays), advances every voice and drops the ones that reached their end.
    void Mix(float* out, int frames, int channels, int rate);
    size_t VoiceCount() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double cursor = 0.0;  // in clip frames
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        Vector3 position;
    };

    mutable std::mutex _mutex;
    std::map<VoiceId, Voice> _voices;
    VoiceId _nextId = 1;
};

}  // namespace Engine
