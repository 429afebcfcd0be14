/*
 * Turns GIF bytes into RGBA canvases in two passes over the file. Survey walks the records without
 * decompressing pixels, applies the limits and notes each frame's rect, palette and control values
 * in an Outline. An IndexReader then walks the same bytes for palette indices, and a Composer
 * draws them in frame order, because each canvas builds on the one before. Decode keeps every
 * canvas and spreads the index work over threads for large files; Open keeps a copy of the bytes
 * with the Outline, and a Cursor composes frames from them on demand.
 */
#include "Engine/Assets/GifDecoder.h"

#include "Engine/Core/Log.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// giflib pulls bytes through this; it never sees more than the span it was given.
struct MemoryReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    // Stays at or below size, so size - pos in the callback cannot wrap around.
    size_t pos = 0;
};

// A short count is how giflib learns that the data has ended. With 10 bytes left and 16 asked for,
// 10 are copied and 10 returned, and giflib reports the read as failed.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* r = static_cast<MemoryReader*>(gif->UserData);
    if (length <= 0) return 0;
    const size_t n = std::min(static_cast<size_t>(length), r->size - r->pos);
    if (n > 0) std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
    return static_cast<int>(n);
}

std::string DescribeGifError(int code) {
    switch (code) {
        case D_GIF_ERR_READ_FAILED:
        case D_GIF_ERR_EOF_TOO_SOON:
            return "the GIF data is truncated";
        case D_GIF_ERR_NO_SCRN_DSCR:
            return "the GIF data is truncated before its screen descriptor ends";
        case D_GIF_ERR_NOT_GIF_FILE:
            return "the data is not a GIF";
        case D_GIF_ERR_IMAGE_DEFECT:
            return "the GIF image data is damaged (bad LZW codes)";
        case D_GIF_ERR_WRONG_RECORD:
            return "the GIF has an unknown record (damaged or truncated)";
        case D_GIF_ERR_NOT_ENOUGH_MEM:
            return "out of memory while reading the GIF";
        default: {
            // giflib returns null for a code it has no text for, and appending a null pointer to a
            // string is undefined.
            const char* s = GifErrorString(code);
            return std::string("the GIF cannot be read (") + (s ? s : "unknown error") + ")";
        }
    }
}

// Closes the giflib handle on every path out.
class GifHandle {
public:
    GifHandle(std::span<const uint8_t> bytes) : _reader{bytes.data(), bytes.size(), 0} {
        _gif = DGifOpen(&_reader, ReadFromMemory, &_openError);
    }
    ~GifHandle() {
        if (_gif) {
            int ignored = 0;
            DGifCloseFile(_gif, &ignored);
        }
    }
    // giflib keeps the address of _reader as its user data. A copy would close the same handle a
    // second time and still read through the first object's reader.
    GifHandle(const GifHandle&) = delete;
    GifHandle& operator=(const GifHandle&) = delete;

    GifFileType* Get() const { return _gif; }
    int OpenError() const { return _openError; }
    // After a failed open there is no handle to ask, so the code DGifOpen gave is used instead.
    std::string LastError() const { return DescribeGifError(_gif ? _gif->Error : _openError); }

private:
    MemoryReader _reader;
    GifFileType* _gif = nullptr;
    int _openError = 0;
};

// The values of a graphic control block, which apply to the image that follows it. The defaults
// stand for a frame without such a block.
struct FrameControl {
    int delayMs = GifDecoder::kDefaultDelayMs;
    int transparent = NO_TRANSPARENT_COLOR;
    int disposal = DISPOSAL_UNSPECIFIED;
};

// In canvas pixels with top counted from the uppermost row, as the file stores it; the flip to
// bottom-up rows happens in the Composer.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// RGBA bytes of each index, packed in memory order so a pixel is one 4-byte copy.
using Palette = std::array<uint32_t, 256>;

// Everything the second pass needs to know about one frame, so it can pass over the extensions
// without interpreting them again.
struct FrameInfo {
    PixelRect rect;
    bool interlace = false;
    FrameControl control;
    Palette palette;
};

// What the first walk learns: everything but the compressed pixels.
struct Outline {
    int width = 0;
    int height = 0;
    int loopCount = GifAnimation::kPlayOnce;
    std::vector<FrameInfo> frames;
    int64_t framePixels = 0;  // sum of the frames' rects
};

// Returns false in every case, so a caller can report and leave in one statement. With a null
// `error` the reason is dropped.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The extension at the reader's position, all its sub-blocks consumed. A graphic control block fills `control`;
// a NETSCAPE2.0 / ANIMEXTS1.0 application block gives the loop count.
bool ReadExtension(GifFileType* gif, FrameControl* control, int* loopCount) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    bool loopBlock = false;
    // Only the first sub-block of an extension tells what it is; the ones after it are its
    // payload.
    bool first = true;
    while (block != nullptr) {
        // Each sub-block starts with its own length byte, and the data follows it.
        const int length = block[0];
        const GifByteType* data = block + 1;
        if (first && code == GRAPHICS_EXT_FUNC_CODE && control) {
            GraphicsControlBlock gcb;
            if (length == 4 && DGifExtensionToGCB(static_cast<size_t>(length), data, &gcb) == GIF_OK) {
                // GIF counts delays in hundredths of a second, so 7 becomes 70 ms. A delay of zero
                // takes the default instead.
                control->delayMs = gcb.DelayTime > 0 ? gcb.DelayTime * 10 : GifDecoder::kDefaultDelayMs;
                control->transparent = gcb.TransparentColor;
                control->disposal = gcb.DisposalMode;
            }
        } else if (first && code == APPLICATION_EXT_FUNC_CODE) {
            // The first application sub-block is an 11-byte name. A match lets the following
            // sub-blocks be read as loop data.
            loopBlock = length == 11 &&
                        (std::memcmp(data, "NETSCAPE2.0", 11) == 0 || std::memcmp(data, "ANIMEXTS1.0", 11) == 0);
        } else if (loopBlock && length >= 3 && data[0] == 1 && loopCount) {
            *loopCount = data[1] | (data[2] << 8);
            // The count just read has its low byte first, so bytes 44 and 1 give 300. Clearing the
            // flag keeps a later sub-block from replacing it.
            loopBlock = false;
        }
        first = false;
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

// Fetches the image's compressed sub-blocks until giflib reports their end. They must all be
// consumed before the next record can be read.
bool SkipPixels(GifFileType* gif) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) return false;
    while (block != nullptr) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

// On a 100-pixel-wide canvas a 40-pixel-wide frame may start at 60 at the latest. The Composer
// writes rows without bounds checks of its own, so this test is what keeps those writes inside the
// canvas.
bool FrameInside(const GifImageDesc& d, int width, int height) {
    return d.Width > 0 && d.Height > 0 && d.Left >= 0 && d.Top >= 0 && d.Left <= width - d.Width &&
           d.Top <= height - d.Height;
}

std::string FrameOutsideError(int index, const GifImageDesc& d, int width, int height) {
    return "GIF frame " + std::to_string(index) + " (" + std::to_string(d.Width) + " x " + std::to_string(d.Height) +
           " at " + std::to_string(d.Left) + ", " + std::to_string(d.Top) + ") lies outside the " +
           std::to_string(width) + " x " + std::to_string(height) + " canvas";
}

// Entries past the palette's end (a code size larger than the palette allows) read as opaque black.
void BuildPalette(const ColorMapObject* map, Palette& out) {
    const uint8_t black[4] = {0, 0, 0, 255};
    uint32_t packed = 0;
    std::memcpy(&packed, black, 4);
    out.fill(packed);
    // The array has 256 entries because an index is one byte, so any decoded index can be looked
    // up without a range check.
    const int n = std::min(map->ColorCount, 256);
    for (int i = 0; i < n; ++i) {
        const GifColorType& c = map->Colors[i];
        const uint8_t rgba[4] = {c.Red, c.Green, c.Blue, 255};
        std::memcpy(&out[static_cast<size_t>(i)], rgba, 4);
    }
}

// Walks every record, skipping the compressed pixels, so the caps hold before any pixel memory is taken.
bool Survey(std::span<const uint8_t> bytes, const GifDecoder::Limits& limits, Outline& out, std::string* error) {
    GifHandle h(bytes);
    GifFileType* gif = h.Get();
    if (!gif) return Fail(error, h.LastError());
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    // The product is taken in 64 bits so that two large sides cannot overflow before the
    // comparison.
    if (out.width <= 0 || out.height <= 0 || out.width > limits.MaxSide || out.height > limits.MaxSide ||
        static_cast<int64_t>(out.width) * out.height > limits.MaxPixels) {
        return Fail(error, "the GIF canvas " + std::to_string(out.width) + " x " + std::to_string(out.height) +
                               " is empty or too large (at most " + std::to_string(limits.MaxSide) +
                               " pixels a side and " + std::to_string(limits.MaxPixels) + " pixels)");
    }
    // A frame counts as a full canvas however small its rect is, since Decode keeps one canvas per
    // frame. At 500 x 400 that is 800,000 bytes, so ten frames count as 8,000,000. Open applies
    // the same limit through this function.
    const int64_t frameBytes = static_cast<int64_t>(out.width) * out.height * 4;
    // Lives outside the loop because a control block is a separate record that comes before its
    // image.
    FrameControl control;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return Fail(error, h.LastError());
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(gif, &control, &out.loopCount)) return Fail(error, h.LastError());
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) return Fail(error, DescribeGifError(D_GIF_ERR_WRONG_RECORD));
        if (DGifGetImageDesc(gif) == GIF_ERROR) return Fail(error, h.LastError());
        const GifImageDesc& d = gif->Image;
        const int index = static_cast<int>(out.frames.size());
        if (!FrameInside(d, out.width, out.height))
            return Fail(error, FrameOutsideError(index, d, out.width, out.height));
        // A frame's own colour table takes precedence over the one shared by the whole file.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map) return Fail(error, "GIF frame " + std::to_string(index) + " has no palette");
        // The frame at hand is counted in: with a limit of 100, the 101st is refused before
        // anything is stored for it.
        if (index + 1 > limits.MaxFrames) {
            return Fail(error, "the GIF has more than " + std::to_string(limits.MaxFrames) + " frames");
        }
        if (frameBytes * (index + 1) > limits.MaxDecodedBytes) {
            return Fail(error, "the GIF would decode to more than " + std::to_string(limits.MaxDecodedBytes) +
                                   " bytes (" + std::to_string(out.width) + " x " + std::to_string(out.height) + ", " +
                                   std::to_string(index + 1) + "+ frames)");
        }
        FrameInfo& info = out.frames.emplace_back();
        info.rect = {d.Left, d.Top, d.Width, d.Height};
        info.interlace = d.Interlace;
        info.control = control;
        BuildPalette(map, info.palette);
        out.framePixels += static_cast<int64_t>(d.Width) * d.Height;
        // A control block governs one image only, so the next frame starts from the defaults
        // again.
        control = FrameControl();
        if (!SkipPixels(gif)) return Fail(error, h.LastError());
    }
    if (out.frames.empty()) return Fail(error, "the GIF has no frames");
    return true;
}

// Walks the file's records in order, one frame at a time, giving each frame's palette indices (rows top first) or
// passing over them.
class IndexReader {
public:
    // Both the bytes and the outline are referred to, not copied, and must outlive the reader.
    IndexReader(std::span<const uint8_t> bytes, const Outline& outline) : _handle(bytes), _outline(outline) {}

    // The frame the next Read is about.
    int Next() const { return _index; }

    // Decodes the next frame into `indices`, or skips its codes when `indices` is null. False with the reason.
    bool Read(std::vector<uint8_t>* indices, std::string* error) {
        GifFileType* gif = _handle.Get();
        if (!gif) return Fail(error, _handle.LastError());
        for (;;) {
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(gif, &type) == GIF_ERROR) return Fail(error, _handle.LastError());
            if (type != EXTENSION_RECORD_TYPE) {
                // A terminator ends up here too, so asking for a frame beyond the last one fails
                // before the outline is indexed.
                if (type != IMAGE_DESC_RECORD_TYPE) return Fail(error, DescribeGifError(D_GIF_ERR_WRONG_RECORD));
                break;
            }
            // The values are dropped because Survey has already stored them in the outline.
            if (!ReadExtension(gif, nullptr, nullptr)) return Fail(error, _handle.LastError());
        }
        if (DGifGetImageDesc(gif) == GIF_ERROR) return Fail(error, _handle.LastError());
        const FrameInfo& frame = _outline.frames[static_cast<size_t>(_index)];
        const PixelRect& r = frame.rect;
        // The survey read the same bytes; checked again because the row writes below rely on it.
        if (gif->Image.Width != r.width || gif->Image.Height != r.height)
            return Fail(error, "the GIF changed while read");
        if (!indices) {
            if (!SkipPixels(gif)) return Fail(error, _handle.LastError());
            ++_index;
            return true;
        }
        indices->resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
        // Interlaced frames store rows in four passes: every 8th from 0, every 8th from 4, every 4th from 2,
        // every 2nd from 1.
        static constexpr int kPassStart[4] = {0, 4, 2, 1};
        static constexpr int kPassStep[4] = {8, 8, 4, 2};
        // A plain frame takes one pass with step 1. An interlaced frame of 10 rows arrives in the
        // order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9, and each row is written straight to its final place.
        for (int pass = 0; pass < (frame.interlace ? 4 : 1); ++pass) {
            const int start = frame.interlace ? kPassStart[pass] : 0;
            const int step = frame.interlace ? kPassStep[pass] : 1;
            for (int y = start; y < r.height; y += step) {
                uint8_t* row = indices->data() + static_cast<size_t>(y) * static_cast<size_t>(r.width);
                if (DGifGetLine(gif, row, r.width) == GIF_ERROR) {
                    return Fail(error, "GIF frame " + std::to_string(_index) + ": " + _handle.LastError());
                }
            }
        }
        // Once the last pixel is decoded giflib passes over the rest of the image's data, so the
        // reader stands at the next record, just as after SkipPixels.
        ++_index;
        return true;
    }

private:
    GifHandle _handle;
    const Outline& _outline;
    int _index = 0;
};

// Palette indices of one frame's rect, rows top first.
using FrameSink = std::function<bool(int index, std::vector<uint8_t>& indices)>;

// The LZW pass: walks the file again and decodes the frames whose index leaves `offset` modulo `stride`, skipping
// the rest. False when `sink` says stop, or with the reason and the frame it happened in.
bool DecodeIndices(std::span<const uint8_t> bytes, const Outline& outline, int offset, int stride,
                   const FrameSink& sink, std::string* error, int* failedFrame) {
    // Each call opens its own giflib handle, so calls on different threads share nothing but
    // read-only input.
    IndexReader reader(bytes, outline);
    std::vector<uint8_t> indices;
    const int frames = static_cast<int>(outline.frames.size());
    while (reader.Next() < frames) {
        const int index = reader.Next();
        // With stride 4 and offset 1 this call decodes frames 1, 5, 9 and so on; stride 1 with
        // offset 0 takes them all.
        const bool mine = index % stride == offset;
        if (!reader.Read(mine ? &indices : nullptr, error)) {
            *failedFrame = index;
            return false;
        }
        // The sink may move the buffer's contents away, because the next decoding Read sizes it
        // anew.
        if (mine && !sink(index, indices)) return false;
    }
    return true;
}

// Draws each frame over the canvas the frame before left: first the previous frame's disposal, then this frame's
// opaque pixels. Rows are written bottom first, as textures keep them.
class Composer {
public:
    // Starts from a fully transparent canvas. The outline is held by reference and must outlive
    // the composer.
    explicit Composer(const Outline& outline)
        : _outline(outline), _canvas(static_cast<size_t>(outline.width) * static_cast<size_t>(outline.height) * 4, 0) {}

    const std::vector<uint8_t>& Canvas() const { return _canvas; }

    // Must be called for frames 0, 1, 2 and so on without gaps, since the result depends on what
    // earlier frames left on the canvas.
    void Add(int index, const std::vector<uint8_t>& indices) {
        const FrameInfo& f = _outline.frames[static_cast<size_t>(index)];
        // A frame's disposal is put off until the next one arrives, so Canvas shows each frame as
        // it was drawn.
        if (_previous) {
            if (_previous->control.disposal == DISPOSE_BACKGROUND) {
                // Clears to transparent; the file's background colour is not used.
                ForRows(_previous->rect, [](uint8_t* row, size_t, size_t n) { std::memset(row, 0, n); });
            } else if (_previous->control.disposal == DISPOSE_PREVIOUS) {
                ForRows(_previous->rect,
                        [this](uint8_t* row, size_t at, size_t n) { std::memcpy(row, _saved.data() + at, n); });
            }
        }
        // Has to follow the restore above, which still reads _saved when two frames in a row use
        // this disposal. The frame's rect is enough, as drawing changes nothing outside it.
        if (f.control.disposal == DISPOSE_PREVIOUS) {
            _saved.resize(_canvas.size());
            ForRows(f.rect, [this](uint8_t* row, size_t at, size_t n) { std::memcpy(_saved.data() + at, row, n); });
        }
        // NO_TRANSPARENT_COLOR is negative and so equals no index byte; every pixel of such a
        // frame is drawn.
        const int transparent = f.control.transparent;
        const size_t width = static_cast<size_t>(f.rect.width);
        int y = 0;
        ForRows(f.rect, [&](uint8_t* row, size_t, size_t) {
            // The indices and ForRows both run from the top row down, so a plain counter pairs
            // them.
            const uint8_t* src = indices.data() + static_cast<size_t>(y++) * width;
            for (size_t x = 0; x < width; ++x) {
                const int p = src[x];
                if (p != transparent) std::memcpy(row + x * 4, &f.palette[static_cast<size_t>(p)], 4);
            }
        });
        // Points into the outline's frame list, which must not grow or move while composing.
        _previous = &f;
    }

private:
    // `fn(rowStart, offsetInCanvas, byteCount)` for each row of `r`, top row first.
    template <class Fn>
    void ForRows(const PixelRect& r, Fn&& fn) {
        const size_t stride = static_cast<size_t>(_outline.width) * 4;
        for (int y = r.top; y < r.top + r.height; ++y) {
            // Flips the row. On a 200 x 100 canvas, y = 0 with left = 10 gives 99 * 800 + 40 =
            // 79,240, which lies in the last row in memory.
            const size_t at = static_cast<size_t>(_outline.height - 1 - y) * stride + static_cast<size_t>(r.left) * 4;
            fn(_canvas.data() + at, at, static_cast<size_t>(r.width) * 4);
        }
    }

    const Outline& _outline;
    std::vector<uint8_t> _canvas;
    // Null before the first frame, which has nothing to dispose of.
    const FrameInfo* _previous = nullptr;
    std::vector<uint8_t> _saved;  // the canvas under a "previous"-disposal frame, from before it was drawn
};

// LZW decoding is most of the work and every frame's stream stands alone, so large files spread it over a few
// threads; composing stays in order on the calling thread. Workers run at most a few frames ahead of it, which
// bounds the index buffers held at once.
constexpr int64_t kParallelPixels = 1 << 20;

// Fills anim.Frames in order. Small files are handled on this thread alone; otherwise worker t
// decodes frames t, t + threads and so on, while this thread waits for each frame in turn and
// composes it.
bool DecodeFrames(std::span<const uint8_t> bytes, const Outline& outline, int maxThreads, GifAnimation& anim,
                  std::string* error) {
    Composer composer(outline);
    anim.Frames.reserve(outline.frames.size());
    auto keep = [&](int index, const std::vector<uint8_t>& indices) {
        composer.Add(index, indices);
        // The canvas is copied, because the composer goes on drawing over its own.
        anim.Frames.push_back({composer.Canvas(), outline.frames[static_cast<size_t>(index)].control.delayMs});
    };
    const int frames = static_cast<int>(outline.frames.size());
    // The standard allows 0 here when the number of cores is unknown.
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // More threads than frames would leave some without work: 8 cores, a limit of 4 and 3 frames
    // give 3.
    const int threads = outline.framePixels >= kParallelPixels ? std::min({hardware, maxThreads, frames}) : 1;
    if (threads <= 1) {
        int failed = -1;
        return DecodeIndices(
            bytes, outline, 0, 1,
            [&](int index, std::vector<uint8_t>& indices) {
                keep(index, indices);
                return true;
            },
            error, &failed);
    }

    // Guards the slots, flags, failures, progress and stop below. Workers and the composing thread
    // share one condition variable, so a change wakes all of them and each tests its own condition
    // again.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::vector<uint8_t>> slots(static_cast<size_t>(frames));
    std::vector<char> ready(static_cast<size_t>(frames), 0);
    // Holds the frame at which each worker failed. The value `frames` is past the last index and
    // means no failure.
    std::vector<int> failedAt(static_cast<size_t>(threads), frames);
    std::vector<std::string> reasons(static_cast<size_t>(threads));
    int composed = 0;
    bool stop = false;
    // With 4 threads the window is 8, so while 3 frames have been taken, frames up to index 10 may
    // be stored. The frame being waited for has the index `composed` and is therefore always
    // inside the window, so the two sides cannot block each other.
    const int window = 2 * threads;

    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            std::string why;
            int failed = -1;
            const bool ok = DecodeIndices(
                bytes, outline, t, threads,
                [&](int index, std::vector<uint8_t>& indices) {
                    std::unique_lock<std::mutex> lock(mutex);
                    changed.wait(lock, [&] { return stop || index < composed + window; });
                    if (stop) return false;
                    slots[static_cast<size_t>(index)] = std::move(indices);
                    ready[static_cast<size_t>(index)] = 1;
                    changed.notify_all();
                    return true;
                },
                &why, &failed);
            std::lock_guard<std::mutex> lock(mutex);
            // A worker told to stop also gets false, but with `failed` still -1, so only a real
            // read error is recorded.
            if (!ok && failed >= 0) {
                failedAt[static_cast<size_t>(t)] = failed;
                reasons[static_cast<size_t>(t)] = why;
            }
            changed.notify_all();
        });
    }

    bool ok = true;
    for (int i = 0; i < frames && ok; ++i) {
        std::vector<uint8_t> indices;
        {
            std::unique_lock<std::mutex> lock(mutex);
            auto firstFailure = [&] {
                return static_cast<size_t>(std::min_element(failedAt.begin(), failedAt.end()) - failedAt.begin());
            };
            // A failure counts only when composing reaches it. If workers fail at frames 7 and 5,
            // frame 5 is reported, whichever was found first.
            changed.wait(lock, [&] { return ready[static_cast<size_t>(i)] || failedAt[firstFailure()] <= i; });
            if (!ready[static_cast<size_t>(i)]) {
                ok = Fail(error, reasons[firstFailure()]);
                break;
            }
            indices = std::move(slots[static_cast<size_t>(i)]);
            composed = i + 1;
            changed.notify_all();
        }
        // Drawing and copying happen outside the lock, so workers can hand over later frames in
        // the meantime.
        keep(i, indices);
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        // After an early exit some workers may still be waiting for the window to move. This lets
        // them finish, and they must be joined before the locals they refer to go away.
        stop = true;
    }
    changed.notify_all();
    for (auto& w : workers) w.join();
    return ok;
}

}  // namespace

// Not changed once Open has built it: the animation holds it as const, and each Cursor has a
// reader and canvas of its own.
struct GifStream {
    std::vector<uint8_t> bytes;
    Outline outline;
};

bool GifDecoder::IsGif(const uint8_t* data, size_t size) {
    return data && size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

std::shared_ptr<GifAnimation> GifDecoder::Decode(std::span<const uint8_t> bytes, std::string name, std::string* error) {
    return Decode(bytes, std::move(name), error, Limits());
}

// Returns null on failure. The reason goes to `error` when one is given and to the log otherwise.
std::shared_ptr<GifAnimation> GifDecoder::Decode(std::span<const uint8_t> bytes, std::string name, std::string* error,
                                                 const Limits& limits) {
    std::string reason;
    auto anim = std::make_shared<GifAnimation>();
    anim->Name = std::move(name);
    Outline outline;
    bool ok = false;
    if (!IsGif(bytes.data(), bytes.size())) {
        reason = DescribeGifError(D_GIF_ERR_NOT_GIF_FILE);
    } else if (Survey(bytes, limits, outline, &reason)) {
        anim->Width = outline.width;
        anim->Height = outline.height;
        anim->LoopCount = outline.loopCount;
        ok = DecodeFrames(bytes, outline, limits.MaxThreads, *anim, &reason);
    }
    if (ok) return anim;
    if (error) {
        *error = std::move(reason);
    } else {
        Log::Warning("GIF " + anim->Name + ": " + reason);
    }
    return nullptr;
}

std::shared_ptr<GifAnimation> GifDecoder::Open(std::span<const uint8_t> bytes, std::string name, std::string* error) {
    return Open(bytes, std::move(name), error, Limits());
}

std::shared_ptr<GifAnimation> GifDecoder::Open(std::span<const uint8_t> bytes, std::string name, std::string* error,
                                               const Limits& limits) {
    std::string reason;
    auto stream = std::make_shared<GifStream>();
    bool ok = false;
    if (!IsGif(bytes.data(), bytes.size())) {
        reason = DescribeGifError(D_GIF_ERR_NOT_GIF_FILE);
    } else if (Survey(bytes, limits, stream->outline, &reason)) {
        // Every frame's codes are read once now, so a damaged file is refused here and not half way through a play.
        int failed = -1;
        ok = DecodeIndices(
            bytes, stream->outline, 0, 1, [](int, std::vector<uint8_t>&) { return true; }, &reason, &failed);
    }
    if (!ok) {
        if (error) {
            *error = std::move(reason);
        } else {
            Log::Warning("GIF " + name + ": " + reason);
        }
        return nullptr;
    }
    // Copied only after the whole file has been read without error, so the animation no longer
    // needs the caller's buffer and a refused file costs no copy.
    stream->bytes.assign(bytes.begin(), bytes.end());
    auto anim = std::make_shared<GifAnimation>();
    anim->Name = std::move(name);
    anim->Width = stream->outline.width;
    anim->Height = stream->outline.height;
    anim->LoopCount = stream->outline.loopCount;
    anim->Frames.reserve(stream->outline.frames.size());
    // One entry per frame with its delay and no pixels, so the frame count and TotalMs work as for
    // a decoded animation.
    for (const FrameInfo& f : stream->outline.frames) anim->Frames.push_back({{}, f.control.delayMs});
    anim->Stream = std::move(stream);
    return anim;
}

// The reader and composer refer to data owned by the animation's stream. The animation is declared
// first, so it is released last.
struct GifDecoder::Cursor::State {
    std::shared_ptr<const GifAnimation> animation;
    std::unique_ptr<IndexReader> reader;
    std::unique_ptr<Composer> composer;
    std::vector<uint8_t> indices;
    int shown = -1;  // the frame the composer's canvas holds
    // Stays set, so a damaged file is logged once and not on each later call.
    bool failed = false;
};

GifDecoder::Cursor::Cursor(std::shared_ptr<const GifAnimation> animation) : _state(std::make_unique<State>()) {
    _state->animation = std::move(animation);
}

// Defined here because destroying the unique_ptr needs the complete State.
GifDecoder::Cursor::~Cursor() = default;

// The result points to the cursor's own canvas. A later call may draw over it, or replace it when
// going back, so the pixels must be used or copied before then.
const std::vector<uint8_t>* GifDecoder::Cursor::Frame(int index) {
    State& s = *_state;
    if (!s.animation || !s.animation->Stream || s.failed) return nullptr;
    const GifStream& stream = *s.animation->Stream;
    if (index < 0 || index >= static_cast<int>(stream.outline.frames.size())) return nullptr;
    // Frames can only be built forwards. After frame 10, asking for 12 composes 11 and 12, asking
    // for 10 again does no work, and asking for 3 starts over and composes 0 to 3.
    if (index < s.shown || !s.reader) {
        s.reader = std::make_unique<IndexReader>(stream.bytes, stream.outline);
        s.composer = std::make_unique<Composer>(stream.outline);
        s.shown = -1;
    }
    // Frames that are jumped over are still drawn, because the wanted one may show parts of them.
    while (s.shown < index) {
        std::string why;
        if (!s.reader->Read(&s.indices, &why)) {
            Log::Warning("GIF " + s.animation->Name + ": " + why);
            s.failed = true;
            return nullptr;
        }
        s.composer->Add(++s.shown, s.indices);
    }
    return &s.composer->Canvas();
}

}  // namespace Engine
