#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The compressed file and its frames' layout, for an animation whose frames are composed as they are shown.
struct GifStream;

// An animated GIF. Decoded whole (GifDecoder::Decode), every frame is the whole canvas after that frame was drawn
// (disposals already applied), RGBA8 with rows bottom to top like Texture2D, so a player only ever copies a frame.
// Opened for streaming (GifDecoder::Open), the frames carry only their delays and Stream is set: a player composes
// each frame when it is shown (GifDecoder::Cursor), holding one canvas instead of all of them.
struct GifAnimation {
    struct Frame {
        std::vector<uint8_t> Rgba;  // Width * Height * 4 bytes; empty when streamed
        int DelayMs = 100;          // how long the frame stays up, at speed 1
    };

    // What GifAnimation::LoopCount holds when the file has no loop block: browsers play such a file once.
    static constexpr int kPlayOnce = -1;

    std::string Name;
    int Width = 0;
    int Height = 0;
    // As the file says: 0 loops for ever, n > 0 repeats n times after the first play, kPlayOnce without a block.
    int LoopCount = kPlayOnce;
    std::vector<Frame> Frames;
    std::shared_ptr<const GifStream> Stream;

    bool Streamed() const { return Stream != nullptr; }

    int64_t TotalMs() const {
        int64_t total = 0;
        for (const Frame& f : Frames) total += f.DelayMs;
        return total;
    }
    // Bytes of pixels held (none for a streamed animation: its player holds one canvas).
    int64_t PixelBytes() const {
        return Streamed() ? 0 : static_cast<int64_t>(Width) * Height * 4 * static_cast<int64_t>(Frames.size());
    }
};

}  // namespace Engine
