/*
 * Declares a stateless Ogg Vorbis decoder: a quick signature test and a full decode of in-memory
 * bytes.
 */
#pragma once

#include "Engine/Audio/DecodedAudio.h"

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

// Ogg Vorbis.
class VorbisDecoder {
public:
    static bool Matches(std::span<const uint8_t> bytes);
    static bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace Engine
