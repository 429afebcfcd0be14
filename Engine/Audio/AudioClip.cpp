/*
 * Turns encoded bytes, raw samples or generated data into shared clips. Decode picks a decoder by
 * signature and passes its result to Create, which checks the format and builds the object; the
 * silent and tone makers end there as well. CreateFilling makes a clip of final length whose ready
 * count starts at zero, and Append then copies samples in and raises that count. The count is the
 * hand-over point between the writer and a mixer thread that reads the data.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Audio/Mp3Decoder.h"
#include "Engine/Audio/VorbisDecoder.h"
#include "Engine/Audio/WavDecoder.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

// The frame count must be taken before the samples are moved, which holds because _frames is
// declared ahead of _data. Seven floats in stereo give 3 frames, and the resize leaves 6 floats.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : _name(std::move(name)),
      _channels(channels),
      _frequency(frequency),
      _frames(channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0),
      _data(std::move(samples)) {
    _data.resize(static_cast<size_t>(_frames * _channels));  // drop a partial last frame
    _ready.store(_frames, std::memory_order_release);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
    if (channels < 1 || channels > kMaxChannels || frequency < 1) return nullptr;
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, std::string name, std::string* error) {
    std::string why;
    DecodedAudio decoded;
    bool ok = false;
    if (WavDecoder::Matches(bytes)) {
        ok = WavDecoder::Decode(bytes, decoded, why);
    } else if (VorbisDecoder::Matches(bytes)) {
        ok = VorbisDecoder::Decode(bytes, decoded, why);
    } else if (Mp3Decoder::Matches(bytes)) {
        ok = Mp3Decoder::Decode(bytes, decoded, why);
    } else {
        why = bytes.empty() ? "no audio data" : "unknown audio format (expected WAV, Ogg Vorbis or MP3)";
    }
    if (ok && decoded.samples.empty()) {
        ok = false;
        why = "audio file without samples";
    }
    if (!ok) {
        if (error) *error = why;
        return nullptr;
    }
    if (decoded.truncated) {
        Log::Warning("audio clip '" + name + "' is longer than 30 minutes; cut at 30 minutes");
    }
    return Create(std::move(name), decoded.channels, decoded.frequency, std::move(decoded.samples));
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float seconds, int frequency) {
    // Checked before the multiplication, since a negative rate would give a negative count that
    // turns huge as size_t.
    if (frequency < 1) return nullptr;
    const auto frames = static_cast<size_t>(std::llround(std::max(0.0f, seconds) * frequency));
    return Create(std::move(name), 1, frequency, std::vector<float>(frames, 0.0f));
}

std::shared_ptr<AudioClip> AudioClip::CreateTone(std::string name, float seconds, float hz, int frequency,
                                                 float amplitude) {
    if (frequency < 1) return nullptr;
    const auto frames = static_cast<size_t>(std::llround(std::max(0.0f, seconds) * frequency));
    std::vector<float> data(frames);
    const double step = 2.0 * std::numbers::pi * hz / frequency;
    for (size_t i = 0; i < frames; ++i)
        data[i] = amplitude * static_cast<float>(std::sin(step * static_cast<double>(i)));
    return Create(std::move(name), 1, frequency, std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::CreateFilling(std::string name, int channels, int frequency, int64_t frames) {
    if (frames < 0 || frames > static_cast<int64_t>(kMaxSeconds * frequency)) return nullptr;
    auto clip =
        Create(std::move(name), channels, frequency, std::vector<float>(static_cast<size_t>(frames) * channels));
    // The constructor marks every frame as settled, so the count goes back to zero before anyone
    // else holds the clip.
    if (clip) clip->_ready.store(0, std::memory_order_release);
    return clip;
}

// With 900 of 1000 frames in, 200 more give a fit of 100 and the result is false. The buffer never
// grows here, so a pointer the mixer took stays valid.
bool AudioClip::Append(const float* interleaved, int64_t frames) {
    const int64_t at = _ready.load(std::memory_order_relaxed);
    const int64_t fit = std::clamp<int64_t>(_frames - at, 0, std::max<int64_t>(frames, 0));
    std::copy_n(interleaved, fit * _channels, _data.begin() + at * _channels);
    // The mixer reads up to Ready(): the samples are in place before it moves.
    _ready.store(at + fit, std::memory_order_release);
    return fit == frames;
}

}  // namespace Engine
