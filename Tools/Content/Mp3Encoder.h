#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Lumora::Content {

// Mono samples (-1..1) into an MP3 stream (MPEG-1 layer III frames, no container), through FFmpeg's LAME encoder.
// The same samples always give the same bytes.
class Mp3Encoder {
public:
    static constexpr int kBitRate = 96000;

    // Empty with `error` when the encoder is missing or fails.
    static std::vector<uint8_t> Encode(std::span<const float> samples, int sampleRate, std::string* error);
};

}  // namespace Lumora::Content
