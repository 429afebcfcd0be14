/*
 * Turns equally sized RGBA frames into the bytes of one GIF, held in memory. The first pass over
 * the pixels checks sizes, counts the opaque colours and notes whether transparency occurs,
 * because the global palette must be settled before anything is written. The second pass writes
 * each frame as palette indices. libgif dictates the order: version, screen descriptor, loop
 * block, then a control block, image descriptor and rows per frame, and finally the close.
 */
#include "Tools/Content/GifEncoder.h"

#include "Tools/Content/PaletteQuantizer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Lumora::Content {
namespace {

// libgif's write callback: UserData is the vector given to EGifOpen. It must return the full
// length, since libgif takes a smaller count as a write error.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

uint32_t Rgb(const uint8_t* p) {
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

bool Opaque(const uint8_t* p) {
    return p[3] >= 128;
}

}  // namespace

std::vector<uint8_t> GifEncoder::Encode(const std::vector<Frame>& frames, int loopCount, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::vector<uint8_t>{};
    };
    if (frames.empty()) return fail("a GIF needs at least one frame");
    const int width = frames[0].Image.Width(), height = frames[0].Image.Height();
    // GIF stores width and height in 16 bits.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return fail("the GIF size is out of range");

    // Keyed by packed 0xRRGGBB and counted over all frames; pixels below the alpha threshold are
    // left out, so their hidden colours take no palette room.
    std::map<uint32_t, uint64_t> histogram;
    bool transparent = false;
    for (const Frame& f : frames) {
        if (f.Image.Width() != width || f.Image.Height() != height) return fail("the GIF frames differ in size");
        const auto& px = f.Image.Rgba();
        for (size_t i = 0; i < px.size(); i += 4) {
            if (Opaque(&px[i])) {
                ++histogram[Rgb(&px[i])];
            } else {
                transparent = true;
            }
        }
    }
    // One of the 256 possible indices is held back when a transparent entry is needed.
    PaletteQuantizer quantizer(histogram, transparent ? 255 : 256);
    const auto& palette = quantizer.Palette();
    const int used = static_cast<int>(palette.size()) + (transparent ? 1 : 0);
    // A GIF colour table has a power of two entries, at least 2. Five colours plus transparency
    // use 6, so the table has 8 and the transparent index is 5, just after the real colours; spare
    // entries stay black.
    int mapSize = 2;
    while (mapSize < used) mapSize *= 2;
    const int transparentIndex = transparent ? static_cast<int>(palette.size()) : NO_TRANSPARENT_COLOR;

    std::vector<GifColorType> colours(static_cast<size_t>(mapSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};

    std::vector<uint8_t> out;
    int code = 0;
    GifFileType* gif = EGifOpen(&out, AppendBytes, &code);
    if (!gif) return fail(std::string("libgif: ") + GifErrorString(code));
    // Closing frees `gif`, so the error text must be fetched before. Callers pass lastError() as
    // the argument, which is evaluated first.
    auto closeWith = [&](const std::string& why) {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
        return fail(why.empty() ? "" : "libgif: " + why);
    };
    auto lastError = [&] { return std::string(GifErrorString(gif->Error)); };

    // Extension blocks need GIF89a, and the version goes out with the screen descriptor, so it is
    // set before that.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
    if (!map) return closeWith("cannot make the colour map");
    const int screen = EGifPutScreenDesc(gif, width, height, 8, 0, map);
    // libgif keeps its own copy of the map. Freeing it before the result is tested covers both
    // outcomes.
    GifFreeMapObject(map);
    if (screen != GIF_OK) return closeWith(lastError());

    if (loopCount >= 0) {
        const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        // Sub-block id 1, then the count with the low byte first: 300 (0x012C) is written as 0x2C,
        // 0x01.
        const GifByteType loop[] = {1, static_cast<GifByteType>(loopCount & 0xff),
                                    static_cast<GifByteType>((loopCount >> 8) & 0xff)};
        if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif, sizeof(app), app) != GIF_OK ||
            EGifPutExtensionBlock(gif, sizeof(loop), loop) != GIF_OK || EGifPutExtensionTrailer(gif) != GIF_OK) {
            return closeWith(lastError());
        }
    }

    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (const Frame& f : frames) {
        GraphicsControlBlock gcb{};
        // Full frames: with transparency the previous frame must go, or it would show through.
        gcb.DisposalMode = transparent ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        // GIF delays are hundredths of a second: 80 ms becomes 8, 25 ms rounds to 3, and 4 ms
        // would round to 0 but is raised to 1.
        gcb.DelayTime = std::clamp(static_cast<int>(std::lround(f.DelayMs / 10.0)), 1, 65535);
        // NO_TRANSPARENT_COLOR makes libgif leave the transparency flag clear.
        gcb.TransparentColor = transparentIndex;
        GifByteType ext[4];
        const size_t extLen = EGifGCBToExtension(&gcb, ext);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extLen), ext) != GIF_OK ||
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_OK) {
            return closeWith(lastError());
        }
        const auto& px = f.Image.Rgba();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t* p =
                    &px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
                line[static_cast<size_t>(x)] =
                    Opaque(p) ? quantizer.IndexOf(Rgb(p)) : static_cast<GifPixelType>(transparentIndex);
            }
            if (EGifPutLine(gif, line.data(), width) != GIF_OK) return closeWith(lastError());
        }
    }
    // The close writes the GIF trailer, so `out` is complete only after it. `gif` is gone by then,
    // hence the error comes from `code`.
    if (EGifCloseFile(gif, &code) != GIF_OK) return fail(std::string("libgif: ") + GifErrorString(code));
    return out;
}

}  // namespace Lumora::Content
