#pragma once

#include "Engine/Assets/GifAnimation.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

// Animated GIF bytes to full-canvas RGBA frames, on giflib, from memory only.
//
// Frames are composed as browsers do: the canvas starts transparent; each frame's graphic control block gives its
// delay, transparent index and disposal (unspecified and "keep" leave the frame, "background" clears its rect to
// transparent, "previous" puts back the canvas from before the frame); local palettes win over the global one;
// interlaced frames are put back in row order. A delay of 0 or a missing control block counts as 0.1 s.
//
// The file is walked once without decoding pixels before anything is allocated for them, so a small file that
// claims a huge canvas or thousands of frames is refused at the price of reading it, not of decoding it. Large
// files then have their frames' compressed data decoded on a few threads at once (each frame's LZW stream stands
// alone); frames are composed in order on the calling thread, so the result does not depend on the thread count.
// Safe on worker threads: it touches no engine state and does not log when given an error string.
class GifDecoder {
public:
    struct Limits {
        int MaxSide = 4096;
        int64_t MaxPixels = 16LL * 1024 * 1024;
        int MaxFrames = 2000;
        // Width * Height * 4 * frames.
        int64_t MaxDecodedBytes = 512LL * 1024 * 1024;
        // Threads decoding at once (the calling one included), for files of more than a million frame pixels.
        int MaxThreads = 4;
    };

    static constexpr int kDefaultDelayMs = 100;

    // "GIF87a" or "GIF89a".
    static bool IsGif(const uint8_t* data, size_t size);

    // Null for anything that is not a whole, well-formed GIF within `limits`: truncated data, damaged LZW codes, a
    // frame outside the canvas, a frame without a palette, no frame at all. The reason goes to *error, or to the
    // log as a warning when error is null.
    static std::shared_ptr<GifAnimation> Decode(std::span<const uint8_t> bytes, std::string name,
                                                std::string* error = nullptr);
    static std::shared_ptr<GifAnimation> Decode(std::span<const uint8_t> bytes, std::string name, std::string* error,
                                                const Limits& limits);

    // As Decode (the same caps before any pixel memory, the same refusal of damaged data, which means one pass over
    // every frame's codes) but keeping only a copy of the file and its frames' layout: the frames are composed one
    // at a time as they are shown (Cursor), so a long or large animation costs one canvas instead of all its frames.
    static std::shared_ptr<GifAnimation> Open(std::span<const uint8_t> bytes, std::string name,
                                              std::string* error = nullptr);
    static std::shared_ptr<GifAnimation> Open(std::span<const uint8_t> bytes, std::string name, std::string* error,
                                              const Limits& limits);

    // Composes the frames of an opened animation in order, holding one canvas; going back starts over from the
    // first frame. One thread at a time.
    class Cursor {
    public:
        explicit Cursor(std::shared_ptr<const GifAnimation> animation);
        ~Cursor();
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;

        // The canvas after frame `index`, as Decode's frame `index` would be; null for an animation that was not
        // opened for streaming, an index out of range, or a file that no longer reads (the reason is logged once).
        const std::vector<uint8_t>* Frame(int index);

    private:
        struct State;
        std::unique_ptr<State> _state;
    };
};

}  // namespace Engine
