/*
 * Keeps two stores behind the voice calls: a bounded history with one entry per Play, and a table
 * of live voices keyed by id. Play writes both, while the setters touch only the table, so a
 * record keeps the values its voice started with. A voice stays in the table until Stop or Clear,
 * because nothing here advances time. No lock is taken, so calls must not overlap across threads.
 */
#include "Engine/Audio/NullAudioBackend.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"

namespace Engine {

namespace {
StaticResetEntry s_reset([] { NullAudioBackend::Default().Clear(); });
}  // namespace

// Built on the first call, so static initializers in other units can use it in any order.
NullAudioBackend& NullAudioBackend::Default() {
    static NullAudioBackend s_default;
    return s_default;
}

// Ids count up from 1 and are not reused, even after Clear, so a stale id cannot reach a newer
// voice.
VoiceId NullAudioBackend::Play(const VoiceDesc& voice) {
    const VoiceId id = _nextId++;
    _voices[id] = Voice{voice};
    PlayRecord r;
    r.id = id;
    r.clipName = voice.clip ? voice.clip->Name() : std::string();
    r.sourceName = voice.sourceName;
    r.volume = voice.volume;
    r.pitch = voice.pitch;
    r.loop = voice.loop;
    r.oneShot = voice.oneShot;
    r.position = voice.position;
    r.startOffset = voice.startOffset;
    if (Runtime* rt = Runtime::Current()) {
        r.realTime = static_cast<double>(rt->GetClock().realUs) * 1e-6;
        r.frame = rt->GetClock().frameCount;
    }
    _records.push_back(std::move(r));
    // Each Play adds one record, so dropping one is enough to hold the cap.
    if (_records.size() > kMaxRecords) _records.pop_front();
    return id;
}

void NullAudioBackend::Stop(VoiceId id) {
    _voices.erase(id);
}

// A stopped or unknown id is ignored, here and in the setters below.
void NullAudioBackend::SetPaused(VoiceId id, bool paused) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId id, float volume) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.desc.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId id, float pitch) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.desc.pitch = pitch;
}

void NullAudioBackend::SetLoop(VoiceId id, bool loop) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.desc.loop = loop;
}

void NullAudioBackend::SetPosition(VoiceId id, const Vector3& position) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.desc.position = position;
}

void NullAudioBackend::Seek(VoiceId id, double seconds) {
    if (auto it = _voices.find(id); it != _voices.end()) {
        ++it->second.seeks;
        it->second.lastSeek = seconds;
    }
}

std::vector<NullAudioBackend::PlayRecord> NullAudioBackend::RecordsOf(const std::string& clipName) const {
    std::vector<PlayRecord> out;
    for (auto& r : _records) {
        if (r.clipName == clipName) out.push_back(r);
    }
    return out;
}

// Counts only the records still kept, so plays already dropped from the history are missing.
size_t NullAudioBackend::PlayCount(const std::string& clipName) const {
    size_t n = 0;
    for (auto& r : _records) n += r.clipName == clipName ? 1 : 0;
    return n;
}

// The pointer stays valid while other voices come and go, until this one is stopped or the table
// is cleared.
const NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId id) const {
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}

bool NullAudioBackend::IsSounding(const std::string& clipName) const {
    for (auto& [id, v] : _voices) {
        if (!v.paused && v.desc.clip && v.desc.clip->Name() == clipName) return true;
    }
    return false;
}

void NullAudioBackend::Clear() {
    _records.clear();
    _voices.clear();
}

}  // namespace Engine
