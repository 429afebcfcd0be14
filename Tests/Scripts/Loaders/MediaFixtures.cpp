/*
 * Makes a GIF with giflib and an MP4 with the engine's encoder, both from generated solid colours,
 * and returns them as byte strings. The GIF is written straight into a string through a callback,
 * in the order the format asks for: screen and palette, loop extension, then control block,
 * descriptor and rows for each frame. The MP4 goes through a temporary file, is read back and is
 * kept for the process. A failed encoding step aborts the run.
 */
#include "Tests/Scripts/Loaders/MediaFixtures.h"

#include "Engine/Video/VideoEncoder.h"
#include "Tests/Support/TempDir.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Lumora::Testing {

namespace {

// The write callback for giflib, which takes a returned count other than `length` as a failed
// write. UserData is the string given to EGifOpen and must outlive the GIF handle.
int AppendGif(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::string*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    return length;
}

void CheckGif(int result, const char* what) {
    if (result != GIF_ERROR) return;
    // A broken fixture, not a finding.
    std::fprintf(stderr, "GIF fixture: %s failed\n", what);
    std::abort();
}

// Clamping comes before the cast so that a value out of range cannot wrap. For example 0.5 becomes
// 127.5 and rounds to 128, and 1.2 becomes 255.
uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string MediaFixtures::Gif(const std::vector<Engine::Color>& frames, int delayCs, int width, int height) {
    std::string out;
    int code = 0;
    GifFileType* gif = EGifOpen(&out, AppendGif, &code);
    // EGifOpen reports failure with null, so it is turned into GIF_ERROR here. CheckGif then
    // aborts and no later call sees a null handle.
    if (!gif) CheckGif(GIF_ERROR, "EGifOpen");
    // Extension blocks belong to GIF89a, and the version must be set before the screen descriptor
    // writes the header.
    EGifSetGifVersion(gif, true);
    // giflib wants a palette of a power-of-two size.
    int size = 2;
    while (size < static_cast<int>(frames.size())) size *= 2;
    // Unused entries stay black: three frames give four entries, the last one black. A GIF palette
    // holds at most 256 entries, which bounds the number of frames.
    std::vector<GifColorType> colours(static_cast<size_t>(size), GifColorType{0, 0, 0});
    for (size_t i = 0; i < frames.size(); ++i) {
        colours[i] = {Channel(frames[i].r), Channel(frames[i].g), Channel(frames[i].b)};
    }
    ColorMapObject* palette = GifMakeMapObject(size, colours.data());
    CheckGif(EGifPutScreenDesc(gif, width, height, 8, 0, palette), "EGifPutScreenDesc");
    // giflib has made its own copy of the palette by now, so this one can go.
    GifFreeMapObject(palette);

    // A sub-block id of 1, then the loop count as two bytes, low byte first. A count of 0 means
    // endless.
    const uint8_t loopForever[3] = {1, 0, 0};
    CheckGif(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop leader");
    CheckGif(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), "loop name");
    CheckGif(EGifPutExtensionBlock(gif, 3, loopForever), "loop count");
    CheckGif(EGifPutExtensionTrailer(gif), "loop trailer");

    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (size_t f = 0; f < frames.size(); ++f) {
        GraphicsControlBlock control{};
        control.DelayTime = delayCs;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const size_t n = EGifGCBToExtension(&control, extension);
        // A control block applies to the image after it, so it must come before the descriptor.
        CheckGif(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), extension), "control block");
        // The null palette makes the frame use the global one.
        CheckGif(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr), "EGifPutImageDesc");
        // The frame's number is its palette index, so frame 2 is filled with colours[2].
        std::fill(line.begin(), line.end(), static_cast<GifPixelType>(f));
        for (int y = 0; y < height; ++y) CheckGif(EGifPutLine(gif, line.data(), width), "EGifPutLine");
    }
    int closeError = 0;
    // Closing writes the trailer and frees the handle, so `out` is complete only after it.
    CheckGif(EGifCloseFile(gif, &closeError), "EGifCloseFile");
    return out;
}

const std::string& MediaFixtures::Mp4() {
    // The lambda runs on the first call only. Later callers share the same string, which lives
    // until the process ends.
    static const std::string bytes = [] {
        TempDir dir;
        const std::string path = (dir.Path() / "clip.mp4").string();
        Engine::VideoEncoder encoder;
        Engine::VideoEncoder::Options options;
        options.Width = 64;
        options.Height = 48;
        options.FrameRate = 15;
        std::string error;
        bool ok = encoder.Open(path, options, &error);
        std::vector<uint8_t> rgba(static_cast<size_t>(options.Width) * options.Height * 4);
        // The loop stops at the first failure, so `error` still holds that step's message when it
        // is printed.
        for (int f = 0; ok && f < 30; ++f) {
            for (size_t i = 0; i < rgba.size(); i += 4) {
                // Red climbs from 0 to 232 and blue falls from 255 to 23 over the 30 frames. From
                // frame 32 on, f * 8 would no longer fit a byte.
                rgba[i] = static_cast<uint8_t>(f * 8);
                rgba[i + 1] = 128;
                rgba[i + 2] = static_cast<uint8_t>(255 - f * 8);
                rgba[i + 3] = 255;
            }
            ok = encoder.AddFrame(rgba, &error);
        }
        // The file is read back only after Finish has completed it, and while `dir` is still in
        // scope.
        ok = ok && encoder.Finish(&error);
        if (!ok) {
            std::fprintf(stderr, "MP4 fixture: %s\n", error.c_str());
            std::abort();
        }
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

}  // namespace Lumora::Testing
