#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "Engine/Audio/DecodedAudio.h"

namespace Engine {

// Ogg Vorbis.
class VorbisDecoder {
public:
    static bool Matches(std::span<const uint8_t> bytes);
    static bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace Engine
