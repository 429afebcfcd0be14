#pragma once

#include "Engine/Audio/DecodedAudio.h"

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

// MPEG audio layer 1-3, with or without a leading ID3v2 tag.
class Mp3Decoder {
public:
    static bool Matches(std::span<const uint8_t> bytes);
    static bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace Engine
