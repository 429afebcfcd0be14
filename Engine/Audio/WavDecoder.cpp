/*
 * Parses RIFF/WAVE bytes directly and converts the samples to floats. Decode walks the chunk list
 * to collect the format values and find the sample data, checks the values after the walk, then
 * runs each sample through SampleAt. The walk stops at the data chunk, so the format chunk has to
 * come before it. The output is left untouched until the checks have passed.
 */
#include "Engine/Audio/WavDecoder.h"

#include "Engine/Audio/AudioClip.h"

#include <cstring>

namespace Engine {

namespace {

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened to unsigned before shifting, so a high top byte does not shift into an
// int's sign bit.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Expects a format and bit depth that Decode has accepted; the default case stands for 32-bit
// integers. Integer samples are divided by half their range, so 16-bit -32768 becomes -1.0 and
// 16384 becomes 0.5.
float SampleAt(const uint8_t* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        float f;
        // Copied bytewise because a sample in the file need not be aligned for a float.
        std::memcpy(&f, p, 4);
        return f;
    }
    switch (bits) {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.0f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the sign lands in bit 31, and
            // the shift back by 8 extends it: FF FF FF becomes -256, then -1.
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

}  // namespace

bool WavDecoder::Matches(std::span<const uint8_t> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

bool WavDecoder::Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
    if (!Matches(bytes)) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    const uint8_t* base = bytes.data();
    const size_t size = bytes.size();
    bool haveFormat = false;
    uint16_t format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;

    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = base + pos;
        const size_t chunkSize = U32(chunk + 4);
        // Cannot wrap below zero, as the loop condition guarantees room for the 8-byte chunk
        // header.
        const size_t avail = size - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > avail) {
                error = "damaged WAV format chunk";
                return false;
            }
            const uint8_t* f = chunk + 8;
            format = U16(f);
            channels = U16(f + 2);
            rate = static_cast<int>(U32(f + 4));
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kFormatExtensible) {
                if (chunkSize < 40) {
                    error = "damaged WAV format chunk";
                    return false;
                }
                // A sub-format starting with bytes 01 00 gives 1, plain PCM, and goes through the
                // same checks as an unwrapped file.
                format = U16(f + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // Streamed recorders leave the size open (0 or 0xFFFFFFFF): take what is there.
            dataSize = (chunkSize == 0 || chunkSize > avail) ? avail : chunkSize;
            break;
        }
        // A chunk claiming more than is left ends the walk; whatever was found so far is judged
        // below.
        if (chunkSize > avail) break;
        // Chunks are padded to an even length, so a 5-byte chunk advances by 8 + 5 + 1 = 14.
        pos += 8 + chunkSize + (chunkSize & 1);
    }

    if (!haveFormat) {
        error = "WAV file without a format chunk";
        return false;
    }
    if (!data) {
        error = "WAV file without a data chunk";
        return false;
    }
    const bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == kFormatFloat && bits == 32;
    if (!pcm && !flt) {
        error = "unsupported WAV encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
        return false;
    }
    // A rate too big for int turned negative in the cast and fails here. The blockAlign test also
    // keeps the division below from being by zero; 16-bit stereo must have 4.
    if (channels < 1 || channels > AudioClip::kMaxChannels || rate < 1 || rate > 384000 ||
        blockAlign != channels * (bits / 8)) {
        error = "invalid WAV format values";
        return false;
    }

    // An incomplete last frame is dropped: 10 bytes of 4-byte frames give 2 frames, which keeps
    // the reads below inside the data.
    int64_t frames = static_cast<int64_t>(dataSize / static_cast<size_t>(blockAlign));
    const int64_t maxFrames = static_cast<int64_t>(AudioClip::kMaxSeconds * rate);
    if (frames > maxFrames) {
        frames = maxFrames;
        out.truncated = true;
    }
    out.channels = channels;
    out.frequency = rate;
    out.samples.resize(static_cast<size_t>(frames * channels));
    const int step = bits / 8;
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = SampleAt(data + i * step, format, bits);
    return true;
}

}  // namespace Engine
