/*
 * Renders recipe sounds to samples and wraps samples as a WAV file. Render sizes one buffer of
 * doubles, lets RenderPart add each part into it, and only then applies the sound's volume, clips
 * and rounds to 16 bits, so parts may overlap and exceed full scale on the way. Within a part,
 * each sample is a waveform, chime or noise value times the part's volume and its envelope.
 * EncodeWav is independent of Render and takes any samples, writing them as mono at kSampleRate.
 */
#include "Tools/Content/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Lumora::Content {
namespace {

using R = ContentRecipe;
constexpr double kTwoPi = 2 * std::numbers::pi;

// splitmix64: small, well mixed, and the same on every platform (std distributions are not).
struct NoiseSource {
    uint64_t state;
    // Advances the state on each call, so the order of calls decides the values. The shift by 11
    // leaves 53 bits, which a double holds exactly; dividing by 2^53 and scaling maps 0 to -1 and
    // the largest value to just below 1.
    double Next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;  // [-1, 1)
    }
};

double Wave(R::Waveform w, double phase) {
    // Phase counts cycles, not radians, and may grow without limit; only its fraction matters, so
    // 3.25 reads as 0.25.
    const double f = phase - std::floor(phase);  // cycles, [0, 1)
    switch (w) {
        case R::Waveform::Sine:
            return std::sin(kTwoPi * f);
        case R::Waveform::Square:
            return f < 0.5 ? 1.0 : -1.0;
        // Starts at -1, crosses 0 at a quarter cycle, peaks at 1 halfway and falls back to -1.
        case R::Waveform::Triangle:
            return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
        case R::Waveform::Saw:
            return 2 * f - 1;
    }
    return 0;
}

// Gain at t seconds into the part. With an attack or decay of 0 its branch can't be reached for t
// >= 0, so neither division sees a zero. With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 gives
// 1 - 0.5 * 0.1 / 0.2 = 0.75.
double EnvelopeAt(const R::Envelope& e, double t, double duration) {
    double g;
    if (t < e.Attack) {
        g = t / e.Attack;
    } else if (t < e.Attack + e.Decay) {
        g = 1 - (1 - e.Sustain) * (t - e.Attack) / e.Decay;
    } else {
        g = e.Sustain;
    }
    // The release ends the part, whatever stage it reached.
    if (e.Release > 0) g *= std::clamp((duration - t) / e.Release, 0.0, 1.0);
    return g;
}

void RenderPart(const R::SoundPart& p, std::vector<double>& mix) {
    const auto start = static_cast<size_t>(std::llround(p.At * SoundSynthesizer::kSampleRate));
    const auto count = static_cast<size_t>(std::llround(p.Duration * SoundSynthesizer::kSampleRate));
    NoiseSource noise{p.Seed};
    double phase = 0, low = 0;
    // One-pole low-pass coefficient for the noise.
    const double alpha = p.Lowpass > 0 ? 1 - std::exp(-kTwoPi * p.Lowpass / SoundSynthesizer::kSampleRate) : 1;
    // Also stops at the end of the mix, since a sound may set a duration shorter than its parts;
    // the rest of the part is cut off.
    for (size_t i = 0; i < count && start + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / SoundSynthesizer::kSampleRate;
        double v = 0;
        switch (p.Kind) {
            case R::SoundPartKind::Tone:
                v = Wave(p.Wave, phase);
                phase += p.Frequency / SoundSynthesizer::kSampleRate;
                break;
            case R::SoundPartKind::Sweep: {
                v = Wave(p.Wave, phase);
                const double k = t / p.Duration;
                // Halfway from 200 to 800 Hz the exponential sweep is at 400, the same musical
                // interval from both ends, and the linear one at 500.
                const double f = p.Exponential ? p.Frequency * std::pow(p.ToFrequency / p.Frequency, k)
                                               : p.Frequency + (p.ToFrequency - p.Frequency) * k;
                // The phase is summed sample by sample; computing it as f * t would give the wrong
                // pitch while f changes.
                phase += f / SoundSynthesizer::kSampleRate;
                break;
            }
            case R::SoundPartKind::Chime: {
                // A struck bar: the fundamental and two quieter partials, higher ones fading sooner.
                const double decay = 5.0 / p.Duration;
                static constexpr double kRatio[] = {1.0, 2.0, 3.0};
                static constexpr double kGain[] = {0.7, 0.2, 0.1};
                // The gains add up to 1, so the chime stays within [-1, 1]. At the part's end the
                // fundamental has faded to exp(-5), under 1 percent, and the partials to exp(-10)
                // and exp(-15), so a chime of any length ends almost silent.
                for (int k = 0; k < 3; ++k) {
                    v += kGain[k] * std::exp(-decay * (1 + k) * t) * std::sin(kTwoPi * p.Frequency * kRatio[k] * t);
                }
                break;
            }
            case R::SoundPartKind::Noise:
                // With no low-pass set alpha is 1 and low becomes the raw noise; a smaller alpha
                // follows it more slowly and dulls it.
                low += alpha * (noise.Next() - low);
                v = low;
                break;
        }
        mix[start + i] += v * p.Volume * EnvelopeAt(p.Amplitude, t, p.Duration);
    }
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<int16_t> SoundSynthesizer::Render(const ContentRecipe::Sound& sound) {
    double end = 0;
    // The latest end, not the sum of lengths: parts at 0.0 and 0.8 lasting 1.0 each give 1.8 s. No
    // parts and no set duration give an empty result.
    for (const auto& p : sound.Parts) end = std::max(end, p.At + p.Duration);
    const double seconds = sound.Duration.value_or(end);
    std::vector<double> mix(static_cast<size_t>(std::llround(seconds * kSampleRate)), 0.0);
    for (const auto& p : sound.Parts) RenderPart(p, mix);
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const double v = std::clamp(mix[i] * sound.Volume, -1.0, 1.0);
        // Scaling by 32767 on both sides keeps +1 inside int16_t; 32768 would overflow.
        out[i] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    return out;
}

std::vector<uint8_t> SoundSynthesizer::EncodeWav(const std::vector<int16_t>& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, kSampleRate);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // 16-bit mono and must change together.
    PutU32(out, kSampleRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace Lumora::Content
