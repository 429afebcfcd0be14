/*
 * Mixes voices in software: control calls edit a table of voices keyed by id, and Mix adds their
 * samples into a float buffer. One mutex covers both sides, so a mix sees each call either fully
 * or not at all. Each voice has a fractional cursor in clip frames, moved by a step that combines
 * the rate ratio with the pitch. Mix removes voices that reach their end, and later calls with
 * such an id find no entry and do nothing.
 */
#include "Engine/Audio/MixingAudioBackend.h"

#include "Engine/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

VoiceId MixingAudioBackend::Play(const VoiceDesc& voice) {
    std::lock_guard lock(_mutex);
    const VoiceId id = _nextId++;
    // Leaving out empty clips also keeps the clip pointer non-null in Mix and Seek and the length
    // above zero, which fmod needs.
    if (!voice.clip || voice.clip->Samples() == 0) return id;  // nothing to hear; the id is still unique
    Voice v;
    v.clip = voice.clip;
    // The cursor counts clip frames, not seconds: an offset of 0.5 s in a 44100 Hz clip gives
    // 22050.
    v.cursor = std::clamp(voice.startOffset, 0.0, voice.clip->Length()) * voice.clip->Frequency();
    v.volume = voice.volume;
    v.pitch = voice.pitch;
    v.loop = voice.loop;
    v.position = voice.position;
    _voices.emplace(id, std::move(v));
    return id;
}

void MixingAudioBackend::Stop(VoiceId id) {
    std::lock_guard lock(_mutex);
    _voices.erase(id);
}

void MixingAudioBackend::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(id); it != _voices.end()) it->second.paused = paused;
}

void MixingAudioBackend::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(id); it != _voices.end()) it->second.volume = volume;
}

void MixingAudioBackend::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(id); it != _voices.end()) it->second.pitch = pitch;
}

void MixingAudioBackend::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(id); it != _voices.end()) it->second.loop = loop;
}

void MixingAudioBackend::SetPosition(VoiceId id, const Vector3& position) {
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(id); it != _voices.end()) it->second.position = position;
}

void MixingAudioBackend::Seek(VoiceId id, double seconds) {
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(id); it != _voices.end()) {
        const AudioClip& c = *it->second.clip;
        it->second.cursor = std::clamp(seconds, 0.0, c.Length()) * c.Frequency();
    }
}

size_t MixingAudioBackend::VoiceCount() const {
    std::lock_guard lock(_mutex);
    return _voices.size();
}

void MixingAudioBackend::Mix(float* out, int frames, int channels, int rate) {
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    if (frames <= 0 || channels <= 0 || rate <= 0) return;
    std::lock_guard lock(_mutex);
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        const AudioClip& clip = *v.clip;
        const auto length = static_cast<double>(clip.Samples());
        const int srcChannels = clip.Channels();
        const float* data = clip.Data().data();
        // A filling clip is silent past what has arrived; the voice keeps time there.
        const int64_t ready = clip.Ready();
        auto sample = [&](int64_t frame, int s) { return frame < ready ? data[frame * srcChannels + s] : 0.0f; };
        // Clip frames per output frame: a 44100 Hz clip at a 48000 Hz output and pitch 1 moves
        // 0.91875 each time.
        const double step = static_cast<double>(clip.Frequency()) / rate * v.pitch;
        bool ended = false;
        if (!v.paused && v.volume > 0.0f) {
            for (int f = 0; f < frames && !ended; ++f) {
                // Linear interpolation: a cursor of 2.25 blends frames 2 and 3 with weights 0.75
                // and 0.25.
                const auto i = static_cast<int64_t>(v.cursor);
                const float frac = static_cast<float>(v.cursor - static_cast<double>(i));
                int64_t j = i + 1;
                // After the last frame comes frame 0 in a loop, so the join is blended too;
                // otherwise the last frame is blended with itself, and nothing is read beyond the
                // data.
                if (j >= clip.Samples()) j = v.loop ? 0 : i;
                for (int c = 0; c < channels; ++c) {
                    float a, b;
                    if (srcChannels == 1) {
                        a = sample(i, 0);
                        b = sample(j, 0);
                    } else if (channels == 1) {
                        // A clip with several channels is averaged into a mono output, so a stereo
                        // pair of 0.4 and 0.2 gives 0.3.
                        a = b = 0.0f;
                        for (int s = 0; s < srcChannels; ++s) {
                            a += sample(i, s);
                            b += sample(j, s);
                        }
                        a /= static_cast<float>(srcChannels);
                        b /= static_cast<float>(srcChannels);
                    } else {
                        // Extra output channels repeat the clip's channels: a stereo clip on four
                        // channels is read as 0, 1, 0, 1.
                        const int s = c % srcChannels;
                        a = sample(i, s);
                        b = sample(j, s);
                    }
                    out[static_cast<size_t>(f) * channels + c] += (a + (b - a) * frac) * v.volume;
                }
                v.cursor += step;
                if (v.cursor >= length) {
                    if (v.loop) {
                        v.cursor = std::fmod(v.cursor, length);
                    } else {
                        ended = true;
                    }
                }
            }
        } else if (!v.paused) {
            // Silent voices keep time so they end when they would have.
            v.cursor += step * frames;
            if (v.cursor >= length) {
                if (v.loop) {
                    v.cursor = std::fmod(v.cursor, length);
                } else {
                    ended = true;
                }
            }
        }
        it = ended ? _voices.erase(it) : std::next(it);
    }
    // Limited only after all voices are added, since several voices that are each in range can sum
    // past 1.
    for (size_t k = 0; k < static_cast<size_t>(frames) * channels; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

}  // namespace Engine
