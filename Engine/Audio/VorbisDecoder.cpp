/*
 * Decodes an in-memory Ogg Vorbis file to interleaved floats with stb_vorbis, pulling blocks until
 * the stream ends or the clip length cap is passed. The library is included twice: here for its
 * declarations only, and at the end of the file with STB_VORBIS_HEADER_ONLY removed, which
 * compiles its body into this unit.
 */
#include "Engine/Audio/VorbisDecoder.h"

#include "Engine/Audio/AudioClip.h"

#include <climits>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace Engine {

// Tests only the Ogg page signature, so an Ogg file with another codec passes here and is refused
// when Decode opens it.
bool VorbisDecoder::Matches(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool VorbisDecoder::Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
    if (!Matches(bytes)) {
        error = "not an Ogg file";
        return false;
    }
    // The library takes the length as an int, so the size is checked before the cast.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "Ogg file too large";
        return false;
    }
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &err, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis stream (code " + std::to_string(err) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    // The channel limit also protects the block buffer below, which is sized for kMaxChannels.
    if (info.channels < 1 || info.channels > AudioClip::kMaxChannels || info.sample_rate < 1 ||
        info.sample_rate > 384000) {
        stb_vorbis_close(v);
        error = "invalid Ogg Vorbis format values";
        return false;
    }
    out.channels = info.channels;
    out.frequency = static_cast<int>(info.sample_rate);
    const int64_t maxFrames = static_cast<int64_t>(AudioClip::kMaxSeconds * out.frequency);
    // Pull in blocks rather than all at once so the length cap also caps memory.
    constexpr int kBlockFrames = 4096;
    float block[kBlockFrames * AudioClip::kMaxChannels];
    int64_t frames = 0;
    for (;;) {
        // Capacity is passed in floats but the result is in frames, hence the multiplication by
        // channels on insert.
        int n = stb_vorbis_get_samples_float_interleaved(v, info.channels, block, kBlockFrames * info.channels);
        if (n <= 0) break;
        // With a cap of 10000 frames, two full blocks give 8192 and the third is cut to 1808.
        if (frames + n > maxFrames) {
            n = static_cast<int>(maxFrames - frames);
            out.truncated = true;
        }
        out.samples.insert(out.samples.end(), block, block + static_cast<size_t>(n) * info.channels);
        frames += n;
        if (out.truncated) break;
    }
    stb_vorbis_close(v);
    return true;
}

}  // namespace Engine

// The decoder's implementation, compiled once here. It is third-party C code that does not meet our warning set.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#undef STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop
