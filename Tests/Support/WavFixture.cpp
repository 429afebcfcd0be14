/*
 * Builds the file in memory as a 44-byte header, its numbers written lowest byte first whatever
 * the machine's byte order, followed by zero bytes for the samples.
 */
#include "Tests/Support/WavFixture.h"

#include <cstdint>

namespace Lumora::Testing {

std::string SilentWav(int samples) {
    const uint32_t rate = 8000;
    const auto dataBytes = static_cast<uint32_t>(samples * 2);
    std::string w = "RIFF";
    auto u32 = [&w](uint32_t v) {
        for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&w](uint16_t v) {
        for (int i = 0; i < 2; ++i) w += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    // Counts what follows this field: 4 samples make 8 data bytes, so 44 is written and the whole
    // string is 52 bytes long.
    u32(36 + dataBytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(dataBytes);
    w += std::string(dataBytes, '\0');
    return w;
}

}  // namespace Lumora::Testing
