#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace AudioFixtures {

// A RIFF/WAVE file written byte by byte: `sample(frame, channel)` in -1..1, stored as 8- or 16-bit PCM.
std::vector<uint8_t> MakeWav(int channels, int rate, int bits, int frames,
                             const std::function<float(int, int)>& sample);

// A tone encoded into `container` ("ogg", "mp3") with the first of `encoders` the FFmpeg build has; empty when it
// has none of them.
std::vector<uint8_t> Encode(const std::string& path, const char* container, const std::vector<const char*>& encoders,
                            int rate, int channels, double seconds);

}  // namespace AudioFixtures
