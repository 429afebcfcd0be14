#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound in memory: interleaved float PCM in -1..1 plus its format. Clips are shared (sources, caches and the
// device mixer hold the same one) and immutable once made, so the mixer thread may read them without a lock. A
// filling clip (a video's sound track read while the video downloads) has its length from the start and gets its
// samples in order from one writer; only the first Ready() frames are settled, and a voice hears silence past them.
class AudioClip {
public:
    // Decoding stops here: a longer file is cut (with a warning), which bounds the memory one download can take.
    static constexpr double kMaxSeconds = 30.0 * 60.0;
    static constexpr int kMaxChannels = 8;

    // WAV (PCM 8/16-bit), OGG Vorbis or MP3, told apart by their signatures. nullptr and a reason in `error` for
    // anything else, for a damaged file and for a file without a single sample.
    static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, std::string name,
                                             std::string* error = nullptr);
    // `samples` interleaved, frames = samples.size() / channels. nullptr for a bad format.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> samples);
    // Mono clips for tests and generated content.
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, float seconds, int frequency = 44100);
    static std::shared_ptr<AudioClip> CreateTone(std::string name, float seconds, float hz, int frequency = 44100,
                                                 float amplitude = 0.5f);
    // `frames` of silence that Append fills. nullptr for a bad format or a length beyond kMaxSeconds.
    static std::shared_ptr<AudioClip> CreateFilling(std::string name, int channels, int frequency, int64_t frames);

    // Of a filling clip, from its one writer: the next `frames` interleaved frames. What does not fit the stated
    // length is dropped; false when something was.
    bool Append(const float* interleaved, int64_t frames);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Sample frames per channel.
    int64_t Samples() const { return _frames; }
    // Seconds; known without any audio device.
    double Length() const { return _frequency > 0 ? static_cast<double>(_frames) / _frequency : 0.0; }
    const std::vector<float>& Data() const { return _data; }
    // Frames whose samples are in (all of them but in a filling clip).
    int64_t Ready() const { return _ready.load(std::memory_order_acquire); }

    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

private:
    std::string _name;
    int _channels = 1;
    int _frequency = 44100;
    int64_t _frames = 0;
    std::vector<float> _data;
    std::atomic<int64_t> _ready{0};
};

}  // namespace Engine
