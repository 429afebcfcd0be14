// Media decoding against FFmpeg in the same run:
//  - a generated 60-frame 480 x 480 GIF decoded by GifDecoder (every frame composed into a full RGBA canvas),
//  - 10 s of generated 720p30 H.264 decoded by VideoDecoder into RGBA frames, and by VideoStream (the player's
//    worker thread and frame queue),
// each against the ffmpeg tool decoding the same file to nothing (`ffmpeg -i f -f null -`). Without the tool on
// PATH those arms are skipped, and the ratio is taken against the same FFmpeg libraries driven directly (demux and
// decode every frame, no conversion): the floor the tool itself stands on. The budget is at most 1.5x.
//
// The folder is LUMORA_BENCH_DIR if set, else the temp folder.
#include "Engine/Assets/GifDecoder.h"
#include "Engine/Core/Log.h"
#include "Engine/Video/VideoDecoder.h"
#include "Engine/Video/VideoEncoder.h"
#include "Engine/Video/VideoStream.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "Bench/Support/BenchSupport.h"
#include "Bench/Support/RatioReporter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The generators use these sizes and counts and the arms check against them: a complete GIF decode
// gives 60 frames and a complete MP4 decode 30 * 10 = 300. Any other count marks the arm as
// failed.
constexpr int kGifSide = 480;
constexpr int kGifFrames = 60;
constexpr int kVideoWidth = 1280;
constexpr int kVideoHeight = 720;
constexpr int kVideoFps = 30;
constexpr int kVideoSeconds = 10;

// main fills these before the benchmarks run, and the arms only read them. g_gifBytes and the file
// at g_gifPath hold the same GIF: GifDecoder takes it from memory, FFmpeg from disk. An empty
// g_ffmpeg means there is no tool to run.
fs::path g_folder;
fs::path g_gifPath;
fs::path g_mp4Path;
std::vector<uint8_t> g_gifBytes;
std::string g_ffmpeg;

// ---------------------------------------------------------------- fixtures

int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
    // giflib calls this for each piece of output, with UserData being the vector given to
    // EGifOpen. Returning the full length reports success; a smaller number would count as a
    // failed write.
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// A ball crossing a banded background, 64 colours, every frame a full 480 x 480 picture: what an animated
// loading panel looks like.
std::vector<uint8_t> MakeGif() {
    // giflib keeps the address of this vector until the file is closed, so it has to outlive
    // `gif`.
    std::vector<uint8_t> out;
    int code = 0;
    GifFileType* gif = EGifOpen(&out, AppendBytes, &code);
    if (!gif) return {};
    GifColorType colours[64];
    // Each index gets its own colour; index 10, for example, is (40, 215, 114), the last from 370
    // & 255.
    for (int i = 0; i < 64; ++i) {
        colours[i] = {static_cast<GifByteType>(i * 4), static_cast<GifByteType>(255 - i * 4),
                      static_cast<GifByteType>((i * 37) & 255)};
    }
    ColorMapObject* map = GifMakeMapObject(64, colours);
    // Extension blocks belong to GIF89a, and the version goes out with the header, so it is set
    // before the screen descriptor is written.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, kGifSide, kGifSide, 8, 0, map) == GIF_OK;
    // The screen descriptor has taken its own copy of the map, so this one can go whether or not
    // the call succeeded.
    GifFreeMapObject(map);
    // Sub-block 1 of the looping extension, followed by a 16-bit repeat count, low byte first;
    // zero means repeat for ever.
    const uint8_t loop[3] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    std::vector<GifPixelType> line(kGifSide);
    for (int f = 0; ok && f < kGifFrames; ++f) {
        // The delay is in hundredths of a second, so 4 is 40 ms a frame. With no transparent
        // colour and a full-size image, each frame replaces the whole canvas.
        GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, 4, NO_TRANSPARENT_COLOR};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        // A graphics control block applies to the image that follows it, so it is written before
        // the descriptor. The null map makes the frame use the global 64 colours.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, kGifSide, kGifSide, false, nullptr) == GIF_OK;
        // The centre moves from x = 96 in frame 0 to about 379 in frame 59, so the ball of radius
        // 80 stays inside the picture.
        const double cx = kGifSide * (0.2 + 0.6 * f / kGifFrames), cy = kGifSide * 0.5;
        for (int y = 0; ok && y < kGifSide; ++y) {
            for (int x = 0; x < kGifSide; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                // The ball uses indices 63 at its centre down to 54 at its rim (79 / 8 = 9), and
                // the background 0 to 39, so the two never share a colour. The diagonal bands are
                // 24 pixels wide and shift by 4 each frame.
                line[static_cast<size_t>(x)] = d < 80 ? static_cast<GifPixelType>(63 - static_cast<int>(d) / 8)
                                                      : static_cast<GifPixelType>(((x + y + f * 4) / 24) % 40);
            }
            ok = EGifPutLine(gif, line.data(), kGifSide) == GIF_OK;
        }
    }
    int closeError = 0;
    // The close comes first in the condition so that it runs even after an earlier failure and the
    // encoder is released. A partly written GIF is never returned.
    if (EGifCloseFile(gif, &closeError) != GIF_OK || !ok) return {};
    return out;
}

// Gradients drifting under a moving block, so every frame carries new detail for the encoder.
bool MakeMp4(const fs::path& path, std::string* error) {
    Engine::VideoEncoder encoder;
    Engine::VideoEncoder::Options options;
    options.Width = kVideoWidth;
    options.Height = kVideoHeight;
    options.FrameRate = kVideoFps;
    options.Quality = 23;
    if (!encoder.Open(path.string(), options, error)) return false;
    std::vector<uint8_t> rgba(static_cast<size_t>(kVideoWidth) * kVideoHeight * 4);
    for (int f = 0; f < kVideoFps * kVideoSeconds; ++f) {
        // The wrap keeps the 200-pixel block wholly in view: bx stays below 1080 and by below 520.
        // In frame 200 they are 1400 % 1080 = 320 and 600 % 520 = 80.
        const int bx = (f * 7) % (kVideoWidth - 200), by = (f * 3) % (kVideoHeight - 200);
        for (int y = 0; y < kVideoHeight; ++y) {
            uint8_t* p = rgba.data() + static_cast<size_t>(y) * kVideoWidth * 4;
            for (int x = 0; x < kVideoWidth; ++x, p += 4) {
                const bool block = x >= bx && x < bx + 200 && y >= by && y < by + 200;
                p[0] = block ? 250 : static_cast<uint8_t>((x + f * 2) & 255);
                p[1] = block ? 40 : static_cast<uint8_t>((y * 2 + f) & 255);
                p[2] = block ? 40 : static_cast<uint8_t>(((x ^ y) + f * 3) & 255);
                p[3] = 255;
            }
        }
        if (!encoder.AddFrame(rgba, error)) return false;
    }
    return encoder.Finish(error);
}

// ---------------------------------------------------------------- baselines

// Demux and decode every frame of `path` with FFmpeg's own decoder for it, as the tool does with -f null.
int LibraryDecodeAll(const fs::path& path) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return -1;
    // Stays -1 until the decoder is open, so a failed set-up can be told from a file that yielded
    // no frames.
    int frames = -1;
    const AVCodec* codec = nullptr;
    AVCodecContext* ctx = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const int stream = avformat_find_stream_info(format, nullptr) >= 0
                           ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)
                           : -1;
    if (stream >= 0 && (ctx = avcodec_alloc_context3(codec)) &&
        avcodec_parameters_to_context(ctx, format->streams[stream]->codecpar) >= 0) {
        // Zero lets libavcodec pick the number of threads; it has to be set before avcodec_open2
        // to take effect.
        ctx->thread_count = 0;
        if (avcodec_open2(ctx, codec, nullptr) >= 0) {
            frames = 0;
            // One packet may yield no frame or several. The receive call returns a negative value
            // both when it needs more input and at the end of the stream, and either ends the
            // loop.
            auto drain = [&] {
                while (avcodec_receive_frame(ctx, frame) >= 0) {
                    ++frames;
                    av_frame_unref(frame);
                }
            };
            while (av_read_frame(format, packet) >= 0) {
                if (packet->stream_index == stream) avcodec_send_packet(ctx, packet);
                // The decoder holds its own reference to what it needs, so the packet can be
                // released at once. Draining before the next send matters, since a decoder with
                // frames waiting may refuse a new packet.
                av_packet_unref(packet);
                drain();
            }
            // The null packet flushes the decoder. Without it, the frames held back for reordering
            // or by the decoding threads would be lost and the count would fall short.
            avcodec_send_packet(ctx, nullptr);
            drain();
        }
    }
    // These free calls accept null, so this one path serves every outcome after a successful open.
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    avformat_close_input(&format);
    return frames;
}

void RunTool(benchmark::State& state, const fs::path& input) {
    if (g_ffmpeg.empty()) {
        state.SkipWithError("ffmpeg is not on PATH: the tool baseline is skipped");
        // After SkipWithError the loop ends without running an iteration.
        for (auto _ : state) {
        }
        return;
    }
    // Built once outside the loop, so an iteration covers starting the process, decoding and
    // exiting. The order of arguments matters: `-f null` stands after the input and so applies to
    // the output. `-nostdin` keeps the tool off the terminal.
    const BenchSupport::Command command({g_ffmpeg, "-nostdin", "-v", "error", "-i", input.string(), "-f", "null", "-"});
    int failures = 0;
    for (auto _ : state) {
        if (!command.Run()) ++failures;
    }
    if (failures > 0) state.SkipWithError("ffmpeg failed");
}

// ---------------------------------------------------------------- GIF

void GifDecoderDecode(benchmark::State& state) {
    // Holds the count of the last iteration, with a failed decode counting as zero, and is checked
    // once the timing is over.
    size_t frames = 0;
    for (auto _ : state) {
        std::string error;
        auto anim = Engine::GifDecoder::Decode(g_gifBytes, "bench", &error);
        frames = anim ? anim->Frames.size() : 0;
        benchmark::DoNotOptimize(anim);
    }
    if (frames != kGifFrames) state.SkipWithError("the GIF did not decode");
}

// Opening the file and probing its streams are inside the timed part, as they are for the tool.
void GifLibraryDecode(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) frames = LibraryDecodeAll(g_gifPath);
    if (frames != kGifFrames) state.SkipWithError("FFmpeg did not decode the GIF");
}

void GifFfmpegTool(benchmark::State& state) {
    RunTool(state, g_gifPath);
}

// ---------------------------------------------------------------- MP4

void Mp4VideoDecoderRgba(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        Engine::VideoDecoder decoder;
        std::string error;
        // Reset before the open, so a failure in a later iteration cannot hide behind the full
        // count of an earlier one.
        frames = 0;
        if (!decoder.Open(g_mp4Path.string(), &error)) break;
        // The loop below stops on any result but a frame, so an error midway shows up only as a
        // count under 300.
        Engine::VideoFrame frame;
        while (decoder.Next(frame, &error) == Engine::VideoDecoder::Result::Frame) ++frames;
    }
    if (frames != kVideoFps * kVideoSeconds) state.SkipWithError("the MP4 did not decode");
}

// The same loop through NextRaw, which hands back a timestamp and no VideoFrame. Set beside the
// RGBA arm, it shows what producing the pictures adds; it has its own benchmark result but no
// ratio line.
void Mp4VideoDecoderNoConversion(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        Engine::VideoDecoder decoder;
        std::string error;
        frames = 0;
        if (!decoder.Open(g_mp4Path.string(), &error)) break;
        int64_t pts = 0;
        while (decoder.NextRaw(&pts, &error) == Engine::VideoDecoder::Result::Frame) ++frames;
    }
    if (frames != kVideoFps * kVideoSeconds) state.SkipWithError("the MP4 did not decode");
}

// The player's worker: open, decode into the bounded queue, every frame taken as soon as it is there.
void Mp4VideoStream(benchmark::State& state) {
    // Once false it stays false, so one bad iteration fails the arm.
    bool ok = true;
    for (auto _ : state) {
        Engine::VideoStream::Settings settings;
        settings.Path = g_mp4Path.string();
        Engine::VideoStream stream(settings);
        Engine::VideoFrame frame;
        // With the largest time as the limit, no frame is held back for its timestamp. No frames
        // are counted here; success is judged by the stream being at its end and still Ready right
        // after this call.
        stream.TakeDue(std::numeric_limits<int64_t>::max(), true, frame);
        ok = ok && stream.AtEnd() && stream.GetState() == Engine::VideoStream::State::Ready;
    }
    if (!ok) state.SkipWithError("the stream did not play to its end");
}

void Mp4LibraryDecode(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) frames = LibraryDecodeAll(g_mp4Path);
    if (frames != kVideoFps * kVideoSeconds) state.SkipWithError("FFmpeg did not decode the MP4");
}

void Mp4FfmpegTool(benchmark::State& state) {
    RunTool(state, g_mp4Path);
}

// Wall time is used because much of the work happens in decoder threads, the stream's worker or a
// child process, which the CPU time of the benchmark's own thread would leave out.
BENCHMARK(GifDecoderDecode)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(GifLibraryDecode)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(GifFfmpegTool)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(Mp4VideoDecoderRgba)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(Mp4VideoDecoderNoConversion)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(Mp4VideoStream)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(Mp4LibraryDecode)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(Mp4FfmpegTool)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

// The three names must match the registered benchmark functions exactly: a renamed or filtered-out
// arm is looked up as 0.
void PrintRatio(const RatioReporter& reporter, const char* what, const char* ours, const char* tool,
                const char* library) {
    auto find = [&](const char* name) {
        auto it = reporter.Times.find(name);
        return it == reporter.Times.end() ? 0.0 : it->second;
    };
    const double mine = find(ours);
    // The tool is preferred and the libraries stand in when it has no time. For example, 30 ms
    // against a 20 ms baseline prints a ratio of 1.50, just within the budget.
    const double baseline = find(tool) > 0 ? find(tool) : find(library);
    const char* against = find(tool) > 0 ? "ffmpeg -f null" : "FFmpeg libraries (no ffmpeg tool on PATH)";
    if (mine <= 0 || baseline <= 0) {
        std::printf("%s: no ratio (an arm failed)\n", what);
        return;
    }
    std::printf("%s %.1f ms against %s %.1f ms: ratio %.2f (budget: <= 1.50)\n", what, mine, against, baseline,
                mine / baseline);
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::InitializeInterleaved(argc, argv)) return 1;
    Engine::Log::SetConsoleLevel(Engine::LogType::Warning);

    g_folder = BenchSupport::ScratchFolder("lumora-bench-media");
    g_gifPath = g_folder / "panel.gif";
    g_mp4Path = g_folder / "clip.mp4";
    g_ffmpeg = BenchSupport::FindOnPath("ffmpeg");

    g_gifBytes = MakeGif();
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // arm opens it.
    std::ofstream(g_gifPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(g_gifBytes.data()), static_cast<std::streamsize>(g_gifBytes.size()));
    std::string error;
    // If the GIF is empty the MP4 is not attempted, and the message below then has no error text.
    if (g_gifBytes.empty() || !MakeMp4(g_mp4Path, &error)) {
        std::fprintf(stderr, "cannot make the inputs: %s\n", error.c_str());
        fs::remove_all(g_folder);
        return 1;
    }
    std::printf("GIF %d x %d, %d frames, %zu KB; MP4 %d x %d, %d s at %d fps, %ju KB; ffmpeg tool: %s\n", kGifSide,
                kGifSide, kGifFrames, g_gifBytes.size() / 1024, kVideoWidth, kVideoHeight, kVideoSeconds, kVideoFps,
                static_cast<uintmax_t>(fs::file_size(g_mp4Path) / 1024),
                g_ffmpeg.empty() ? "not on PATH, its arms are skipped" : g_ffmpeg.c_str());

    // PrintRatio labels the collected times as milliseconds, so this scale and that label have to
    // change together.
    RatioReporter reporter(1e3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    PrintRatio(reporter, "GifDecoder", "GifDecoderDecode", "GifFfmpegTool", "GifLibraryDecode");
    PrintRatio(reporter, "VideoDecoder (RGBA)", "Mp4VideoDecoderRgba", "Mp4FfmpegTool", "Mp4LibraryDecode");
    PrintRatio(reporter, "VideoStream (RGBA, worker)", "Mp4VideoStream", "Mp4FfmpegTool", "Mp4LibraryDecode");
    std::error_code ec;
    // The error_code overload does not throw on a filesystem error, so a failed clean-up cannot
    // spoil a finished run.
    fs::remove_all(g_folder, ec);
    return 0;
}
