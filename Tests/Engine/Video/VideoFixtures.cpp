/*
 * Writes short clips whose picture tells its own frame index, and reads that index back from a
 * decoded pixel. Write fills one RGBA buffer per frame from Colour and Grey and hands it to the
 * encoder, followed by that frame's share of the tone. FrameOfGrey inverts Grey with some
 * tolerance for lossy coding, and Truncate cuts a finished file short to imitate a broken one.
 */
#include "Tests/Engine/Video/VideoFixtures.h"

#include "Engine/Video/VideoEncoder.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace VideoFixtures {
namespace {
// Levels 8 apart leave a band of 3 on either side of each without overlap. They fit a byte up to
// frame 30, which is 248.
constexpr int kGreyStep = 8;
}

Rgb Colour(int frame) {
    static constexpr Rgb kColours[] = {{230, 20, 20},  {20, 200, 20},  {20, 20, 230},
                                       {230, 230, 20}, {20, 230, 230}, {230, 20, 230}};
    return kColours[frame % 6];
}

int Grey(int frame) {
    return 8 + kGreyStep * frame;
}

int FrameOfGrey(int grey) {
    const int f = static_cast<int>(std::lround(static_cast<double>(grey - 8) / kGreyStep));
    // 51 gives frame 5 (level 48, off by 3), while 52 rounds to frame 6 (level 56, off by 4) and
    // is refused. Level 0 would fit frame -1, hence the check on f.
    return std::abs(Grey(f) - grey) <= 3 && f >= 0 ? f : -1;
}

bool Write(const std::filesystem::path& path, const Spec& spec, std::string* error) {
    Engine::VideoEncoder encoder;
    Engine::VideoEncoder::Options options;
    options.Width = spec.Width;
    options.Height = spec.Height;
    options.FrameRate = spec.FrameRate;
    options.FastStart = spec.FastStart;
    options.AudioRate = spec.AudioRate;
    options.Quality = 10;
    if (!encoder.Open(path.string(), options, error)) return false;
    const size_t stride = static_cast<size_t>(spec.Width) * 4;
    std::vector<uint8_t> rgba(stride * static_cast<size_t>(spec.Height));
    // Zero for a silent clip, which skips the sound below.
    const int samplesPerFrame = spec.AudioRate > 0 ? spec.AudioRate / spec.FrameRate : 0;
    std::vector<float> tone(static_cast<size_t>(samplesPerFrame));
    for (int f = 0; f < spec.Frames; ++f) {
        const Rgb top = Colour(f);
        const auto grey = static_cast<uint8_t>(Grey(f));
        // Rows bottom to top: the lower half of the buffer is the bottom of the picture.
        for (int y = 0; y < spec.Height; ++y) {
            const bool upper = y >= spec.Height / 2;
            for (int x = 0; x < spec.Width; ++x) {
                uint8_t* p = rgba.data() + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
                p[0] = upper ? top[0] : grey;
                p[1] = upper ? top[1] : grey;
                p[2] = upper ? top[2] : grey;
                p[3] = 255;
            }
        }
        if (!encoder.AddFrame(rgba, error)) return false;
        if (samplesPerFrame > 0) {
            for (int i = 0; i < samplesPerFrame; ++i) {
                // Time counts from the start of the clip, not of the frame, so the sine runs on
                // without a jump between blocks.
                const double t = static_cast<double>(f * samplesPerFrame + i) / spec.AudioRate;
                tone[static_cast<size_t>(i)] = static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * 440.0 * t));
            }
            if (!encoder.AddAudio(tone, error)) return false;
        }
    }
    return encoder.Finish(error);
}

void Truncate(const std::filesystem::path& path, double fraction) {
    const auto size = std::filesystem::file_size(path);
    std::filesystem::resize_file(path, static_cast<uintmax_t>(static_cast<double>(size) * fraction));
}

}  // namespace VideoFixtures
