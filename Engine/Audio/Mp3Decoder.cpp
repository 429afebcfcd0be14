/*
 * Turns a whole MPEG audio file held in memory into interleaved float samples through libmpg123's
 * feed interface. Decode repeats the Matches test, hands over all bytes in one go, then reads
 * fixed-size blocks until the data runs out, the length cap is hit, the format changes or an error
 * comes up. Damage fails the call only when no sample was decoded before it.
 */
#include "Engine/Audio/Mp3Decoder.h"

#include "Engine/Audio/AudioClip.h"

#include <mpg123.h>

#include <cstring>
#include <mutex>

namespace Engine {

namespace {

// A plausible MPEG audio frame header: sync, a defined version, layer, bit rate and sample rate.
bool IsFrameHeader(const uint8_t* p) {
    // The sync word is eleven set bits: the whole first byte and the top three of the second.
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int version = (p[1] >> 3) & 3;
    const int layer = (p[1] >> 1) & 3;
    const int bitrate = (p[2] >> 4) & 15;
    const int rate = (p[2] >> 2) & 3;
    // The refused values are the reserved or forbidden codes of each field. For example FF FB 90
    // gives version 3, layer 1, bit rate 9 and rate 0, and passes.
    return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

// Lets the unique_ptr in Decode release the handle on each return path.
struct HandleCloser {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

}  // namespace

bool Mp3Decoder::Matches(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 10 && std::memcmp(bytes.data(), "ID3", 3) == 0) return true;
    return bytes.size() >= 4 && IsFrameHeader(bytes.data());
}

// Relies on out.channels being 0 on entry, which marks that no format was seen yet; samples
// already in out would count against the cap.
bool Mp3Decoder::Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
    if (!Matches(bytes)) {
        error = "not an MPEG audio file";
        return false;
    }
    static std::once_flag s_init;
    std::call_once(s_init, [] { mpg123_init(); });

    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> mh(mpg123_new(nullptr, &err));
    if (!mh) {
        error = std::string("MP3 decoder unavailable: ") + mpg123_plain_strerror(err);
        return false;
    }
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Float output at whatever rate and channel count the stream has.
    mpg123_format_none(mh.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(mh.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }
    if (mpg123_open_feed(mh.get()) != MPG123_OK || mpg123_feed(mh.get(), bytes.data(), bytes.size()) != MPG123_OK) {
        error = std::string("MP3 decoder refused the data: ") + mpg123_strerror(mh.get());
        return false;
    }

    int64_t maxFrames = 0;
    float block[4096];
    for (;;) {
        size_t done = 0;
        const int r = mpg123_read(mh.get(), reinterpret_cast<unsigned char*>(block), sizeof(block), &done);
        // The format is reported ahead of the first samples, so the channel count and maxFrames
        // are set before the room below is computed.
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(mh.get(), &rate, &channels, &encoding);
            if (out.channels != 0 && (out.channels != channels || out.frequency != rate)) break;  // chained stream
            out.channels = channels;
            out.frequency = static_cast<int>(rate);
            maxFrames = static_cast<int64_t>(AudioClip::kMaxSeconds * static_cast<double>(rate));
        }
        if (done > 0 && out.channels > 0) {
            size_t n = done / sizeof(float);
            // Room counts single samples, not frames: a full block of 4096 floats is 2048 stereo
            // frames.
            const size_t room = static_cast<size_t>(maxFrames) * out.channels - out.samples.size();
            if (n >= room) {
                n = room;
                out.truncated = true;
            }
            out.samples.insert(out.samples.end(), block, block + n);
            if (out.truncated) break;
        }
        // All input was fed up front, so a request for more means the end. The test follows the
        // append so that the last samples are kept.
        if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            if (out.samples.empty()) {
                error = std::string("damaged MP3 data: ") + mpg123_strerror(mh.get());
                return false;
            }
            break;  // keep what decoded before the damage
        }
    }
    // Reached without a format when, for instance, an ID3 tag passed Matches but no audio frame
    // follows it.
    if (out.channels < 1 || out.frequency < 1) {
        error = "MP3 data without a decodable frame";
        return false;
    }
    return true;
}

}  // namespace Engine
