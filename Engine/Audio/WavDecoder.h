#pragma once

#include "Engine/Audio/DecodedAudio.h"

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

// RIFF/WAVE with integer PCM (8, 16, 24 or 32 bits) or 32-bit float samples, also in the extensible wrapper.
class WavDecoder {
public:
    static bool Matches(std::span<const uint8_t> bytes);
    static bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace Engine
