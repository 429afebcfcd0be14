#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A decoded animated GIF: every frame is the whole canvas after that frame was drawn (disposals already applied),
// RGBA8 with rows bottom to top like Texture2D, so a player only ever copies a frame, never composes.
struct GifAnimation {
    struct Frame {
        std::vector<uint8_t> Rgba;  // Width * Height * 4 bytes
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

    int64_t TotalMs() const {
        int64_t total = 0;
        for (const Frame& f : Frames) total += f.DelayMs;
        return total;
    }
    // Bytes of pixels held.
    int64_t PixelBytes() const {
        return static_cast<int64_t>(Width) * Height * 4 * static_cast<int64_t>(Frames.size());
    }
};

}  // namespace Engine
