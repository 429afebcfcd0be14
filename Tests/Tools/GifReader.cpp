/*
 * Decodes a GIF held in memory into plain values that tests can compare. ReadGif gives giflib a
 * cursor over the caller's bytes, giflib pulls them in through Read until DGifSlurp has the whole
 * file, and the result is then copied out frame by frame. Input that cannot be opened or decoded,
 * or that has no image, leaves Ok false and the other fields at their defaults.
 */
#include "Tests/Tools/GifReader.h"

#include <gif_lib.h>

#include <cstring>

namespace Lumora::Testing {
namespace {

struct Source {
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};

// Hands giflib the next bytes, or fewer when the input runs short: with 10 bytes left, a request
// for 16 returns 10 and the next one returns 0. pos never passes the size, so the subtraction
// cannot wrap.
int Read(GifFileType* gif, GifByteType* out, int length) {
    auto* s = static_cast<Source*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(length), s->bytes->size() - s->pos);
    std::memcpy(out, s->bytes->data() + s->pos, n);
    s->pos += n;
    return static_cast<int>(n);
}

}  // namespace

DecodedGif ReadGif(const std::vector<uint8_t>& bytes) {
    DecodedGif out;
    Source source{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, Read, &error);
    if (!gif) return out;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        out.Ok = true;
        out.Width = gif->SWidth;
        out.Height = gif->SHeight;
        out.FrameCount = gif->ImageCount;
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            for (int e = 0; e < image.ExtensionBlockCount; ++e) {
                const ExtensionBlock& b = image.ExtensionBlocks[e];
                if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                    std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0) {
                    out.Loops = true;
                }
            }
            // A frame without a control block counts as having delay 0 and no transparent index.
            GraphicsControlBlock gcb{};
            gcb.TransparentColor = NO_TRANSPARENT_COLOR;
            DGifSavedExtensionToGCB(gif, i, &gcb);
            out.DelaysCs.push_back(gcb.DelayTime);
            if (i == 0) {
                // A frame's own colour table takes precedence over the shared one. Pixels whose
                // index lies outside the table come out clear instead of reading past its end.
                const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
                const size_t n =
                    static_cast<size_t>(image.ImageDesc.Width) * static_cast<size_t>(image.ImageDesc.Height);
                for (size_t p = 0; p < n; ++p) {
                    const int index = image.RasterBits[p];
                    if (index == gcb.TransparentColor || !map || index >= map->ColorCount) {
                        out.FirstFrame.push_back({0, 0, 0, 0});
                    } else {
                        const GifColorType c = map->Colors[index];
                        out.FirstFrame.push_back({c.Red, c.Green, c.Blue, 255});
                    }
                }
            }
        }
    }
    DGifCloseFile(gif, &error);
    return out;
}

}  // namespace Lumora::Testing
