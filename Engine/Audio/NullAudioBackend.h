#pragma once

#include "Engine/Audio/AudioBackend.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// The headless output: plays nothing, remembers everything. Each Play leaves a record (what tests assert as
// "heard"); the voices table shows what is sounding now and with which settings.
class NullAudioBackend final : public AudioBackend {
public:
    struct PlayRecord {
        VoiceId id = 0;
        std::string clipName;
        std::string sourceName;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool oneShot = false;
        Vector3 position;
        double startOffset = 0.0;  // seconds into the clip
        double realTime = 0.0;     // unscaled engine seconds when it started (0 without a runtime)
        int64_t frame = 0;
    };
    struct Voice {
        VoiceDesc desc;
        bool paused = false;
        int seeks = 0;
        double lastSeek = 0.0;
    };

    // Oldest records are dropped past this count, so a long headless run does not grow without bound.
    static constexpr size_t kMaxRecords = 4096;

    VoiceId Play(const VoiceDesc& voice) override;
    void Stop(VoiceId id) override;
    void SetPaused(VoiceId id, bool paused) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPitch(VoiceId id, float pitch) override;
    void SetLoop(VoiceId id, bool loop) override;
    void SetPosition(VoiceId id, const Vector3& position) override;
    void Seek(VoiceId id, double seconds) override;

    const std::deque<PlayRecord>& Records() const { return _records; }
    // Records of one clip, in play order.
    std::vector<PlayRecord> RecordsOf(const std::string& clipName) const;
    size_t PlayCount(const std::string& clipName) const;
    // Sounding (or paused) voices; nullptr for a stopped or unknown id.
    const Voice* FindVoice(VoiceId id) const;
    size_t VoiceCount() const { return _voices.size(); }
    bool IsSounding(const std::string& clipName) const;
    void Clear();

    // The fallback output of AudioBackend::Current(). Its records and voices are cleared by StaticReset.
    static NullAudioBackend& Default();

private:
    std::deque<PlayRecord> _records;
    std::map<VoiceId, Voice> _voices;
    VoiceId _nextId = 1;
};

}  // namespace Engine
