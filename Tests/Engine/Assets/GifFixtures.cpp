/*
 * Encodes a GifSpec into GIF bytes in memory with giflib and notes where each frame's descriptor
 * and pixel data begin. WriteGif keeps to the order the format needs: screen descriptor, loop
 * block, then control block, descriptor and rows for each frame. The encoder hands its output to
 * Append, which adds it to the result's vector, so the vector's size at any moment is the file
 * offset of the next byte. Giflib results pass through Check, which ends the process on an error.
 */
#include "Tests/Engine/Assets/GifFixtures.h"

#include <gif_lib.h>

#include <cstdio>
#include <cstdlib>

namespace GifFixtures {
namespace {

// Write callback for giflib. UserData is the vector given to EGifOpen; a return value below length
// would count as a failed write.
int Append(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

void Check(int result, const char* what) {
    if (result == GIF_ERROR) {
        std::fprintf(stderr, "GIF fixture: %s failed\n", what);
        std::abort();
    }
}

// giflib wants palettes of a power-of-two size.
ColorMapObject* MakeMap(const std::vector<Rgb>& colours) {
    // A null map tells giflib to write no colour table.
    if (colours.empty()) return nullptr;
    // Doubles from 2, so 5 colours get a table of 8 whose last three entries stay black.
    int size = 2;
    while (size < static_cast<int>(colours.size())) size *= 2;
    std::vector<GifColorType> c(static_cast<size_t>(size), GifColorType{0, 0, 0});
    for (size_t i = 0; i < colours.size(); ++i) c[i] = {colours[i][0], colours[i][1], colours[i][2]};
    return GifMakeMapObject(size, c.data());
}

}  // namespace

FrameSpec Fill(int left, int top, int width, int height, uint8_t index) {
    FrameSpec f;
    f.Left = left;
    f.Top = top;
    f.Width = width;
    f.Height = height;
    // The cast comes first so that the product is computed in size_t, not int.
    f.Indices.assign(static_cast<size_t>(width) * height, index);
    return f;
}

WrittenGif WriteGif(const GifSpec& spec) {
    WrittenGif out;
    int code = 0;
    GifFileType* gif = EGifOpen(&out.Bytes, Append, &code);
    if (!gif) Check(GIF_ERROR, "EGifOpen");
    // Selects GIF89a, which extension blocks need. The header goes out with the screen descriptor,
    // so this has to come before it.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = MakeMap(spec.GlobalPalette);
    Check(EGifPutScreenDesc(gif, spec.Width, spec.Height, 8, 0, global), "EGifPutScreenDesc");
    GifFreeMapObject(global);

    if (spec.LoopCount >= 0) {
        // Sub-block id 1, then the count with its low byte first: 300 (0x12C) becomes 2C 01.
        const uint8_t loop[3] = {1, static_cast<uint8_t>(spec.LoopCount & 0xFF),
                                 static_cast<uint8_t>((spec.LoopCount >> 8) & 0xFF)};
        Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop leader");
        Check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), "loop name");
        Check(EGifPutExtensionBlock(gif, 3, loop), "loop count");
        Check(EGifPutExtensionTrailer(gif), "loop trailer");
    }

    for (const FrameSpec& f : spec.Frames) {
        if (f.Control) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = f.Disposal;
            gcb.UserInputFlag = false;
            gcb.DelayTime = f.DelayCs;
            gcb.TransparentColor = f.Transparent;
            GifByteType ext[4];
            const size_t n = EGifGCBToExtension(&gcb, ext);
            Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext), "control block");
        }
        ColorMapObject* local = MakeMap(f.LocalPalette);
        // giflib's encoder drops its copy of the last frame's local palette without freeing it when the next frame
        // has none.
        if (!local && gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        // Taken after the control block has been written, so the offset is that of the descriptor
        // itself.
        out.DescriptorOffsets.push_back(out.Bytes.size());
        Check(EGifPutImageDesc(gif, f.Left, f.Top, f.Width, f.Height, f.Interlace, local), "EGifPutImageDesc");
        GifFreeMapObject(local);
        out.DataOffsets.push_back(out.Bytes.size());
        std::vector<int> rows;
        if (f.Interlace) {
            // Start row and row step of the four interlace passes. A height of 8 gives the order
            // 0, 4, 2, 6, 1, 3, 5, 7.
            const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int p = 0; p < 4; ++p) {
                for (int y = start[p]; y < f.Height; y += step[p]) rows.push_back(y);
            }
        } else {
            for (int y = 0; y < f.Height; ++y) rows.push_back(y);
        }
        std::vector<GifPixelType> line(static_cast<size_t>(f.Width));
        for (int y : rows) {
            for (int x = 0; x < f.Width; ++x)
                line[static_cast<size_t>(x)] = f.Indices[static_cast<size_t>(y) * f.Width + x];
            Check(EGifPutLine(gif, line.data(), f.Width), "EGifPutLine");
        }
    }
    int closeError = 0;
    // Closing writes the trailer byte and frees the encoder, so Bytes is a whole GIF only from
    // here on.
    Check(EGifCloseFile(gif, &closeError), "EGifCloseFile");
    return out;
}

}  // namespace GifFixtures
