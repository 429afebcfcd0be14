#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

// Writes RGBA frames (rows bottom to top, like Texture2D) and an optional mono sound track to an MP4 file: H.264
// when the FFmpeg build has libx264, else MPEG-4 Part 2; AAC sound. For generated content: short help clips,
// test patterns, benchmark input.
class VideoEncoder {
public:
    struct Options {
        int Width = 320;
        int Height = 240;
        int FrameRate = 30;
        // 0 for no sound track.
        int AudioRate = 0;
        // Index at the front, so a player can start before the whole file is read.
        bool FastStart = true;
        // "libx264", "mpeg4", or empty for the first of them the build has.
        std::string Codec;
        // 0 (best) to 51 for H.264; MPEG-4 maps it to its own quantiser.
        int Quality = 18;
        // The same frames give the same bytes (one encoder thread): for content that is built reproducibly.
        bool Deterministic = false;
    };

    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    bool Open(const std::string& path, const Options& options, std::string* error);
    // Width * Height * 4 bytes.
    bool AddFrame(std::span<const uint8_t> rgba, std::string* error);
    // Mono samples in -1..1 at Options::AudioRate; they may come in any amounts, before or between frames.
    bool AddAudio(std::span<const float> samples, std::string* error);
    // Flushes both encoders and writes the index. The file is complete only after this returns true.
    bool Finish(std::string* error);
    // The codec actually used.
    const std::string& CodecName() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Engine
