#pragma once

#include "Tools/Content/RasterImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Lumora::Content {

// Frames of one size to an animated GIF89a (libgif) with one global palette built from the colours of all frames.
// Pixels less than half opaque become the transparent index (and each frame then clears the one before); the rest
// are drawn opaque. No dithering, so flat art stays flat.
class GifEncoder {
public:
    struct Frame {
        RasterImage Image;
        int DelayMs = 80;
    };

    // loopCount: 0 loops for ever, n > 0 repeats n times, -1 writes no loop block (plays once).
    // Empty with `error` set when the frames differ in size or libgif fails.
    static std::vector<uint8_t> Encode(const std::vector<Frame>& frames, int loopCount, std::string* error);
};

}  // namespace Lumora::Content
