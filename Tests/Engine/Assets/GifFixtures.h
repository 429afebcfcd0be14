#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace GifFixtures {

using Rgb = std::array<uint8_t, 3>;

struct FrameSpec {
    int Left = 0;
    int Top = 0;
    int Width = 1;
    int Height = 1;
    // Width * Height palette indices, top row first (the writer interlaces them itself when asked).
    std::vector<uint8_t> Indices;
    // Empty: the frame uses the global palette.
    std::vector<Rgb> LocalPalette;
    // Without a control block the frame has no delay, transparency or disposal of its own.
    bool Control = true;
    int DelayCs = 10;
    int Transparent = -1;
    int Disposal = 0;
    bool Interlace = false;
};

struct GifSpec {
    int Width = 1;
    int Height = 1;
    // Empty: no global palette.
    std::vector<Rgb> GlobalPalette;
    // -1 writes no loop block.
    int LoopCount = 0;
    std::vector<FrameSpec> Frames;
};

struct WrittenGif {
    std::vector<uint8_t> Bytes;
    // Per frame: where its image descriptor (the ',' byte) starts, and where its first LZW sub-block starts.
    std::vector<size_t> DescriptorOffsets;
    std::vector<size_t> DataOffsets;
};

// Written with giflib's encoder. Aborts the test binary on an encoder failure (a broken fixture, not a finding).
WrittenGif WriteGif(const GifSpec& spec);

// A frame of one index over its whole rect.
FrameSpec Fill(int left, int top, int width, int height, uint8_t index);

}  // namespace GifFixtures
