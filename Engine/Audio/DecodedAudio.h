#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// What a decoder hands back: interleaved float PCM and its format.
struct DecodedAudio {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;
    // Set when the file ran past AudioClip::kMaxSeconds and was cut there.
    bool truncated = false;
};

}  // namespace Engine
