#pragma once

#include "Tools/Content/ContentRecipe.h"

#include <cstdint>
#include <vector>

namespace Lumora::Content {

// Recipe sounds to 16-bit mono PCM at 44100 Hz: the parts are mixed at their start times, the sum scaled by the
// sound's volume and clipped. Noise comes from a seeded generator of our own, so a recipe always gives the same
// samples.
class SoundSynthesizer {
public:
    static constexpr int kSampleRate = 44100;

    static std::vector<int16_t> Render(const ContentRecipe::Sound& sound);
    // A RIFF/WAVE file: one "fmt " chunk (PCM, mono, 16 bit) and one "data" chunk.
    static std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples);
};

}  // namespace Lumora::Content
