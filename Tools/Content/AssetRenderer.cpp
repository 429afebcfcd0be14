/*
 * Turns one parsed recipe asset into the bytes of its finished file: PNG or JPEG, GIF, WAV or MP3,
 * plain text, or MP4. Render picks the path by asset kind, draws pictures or synthesizes samples,
 * and passes them to the matching encoder. GIFs and videos share RenderFrame, while video also
 * goes through a temporary file that is read back and removed. The only state shared between calls
 * is an atomic counter for temporary names, so the builder can render several assets at once on
 * different threads.
 */
#include "Tools/Content/AssetRenderer.h"

#include "Engine/Video/VideoEncoder.h"
#include "Tools/Content/GifEncoder.h"
#include "Tools/Content/Mp3Encoder.h"
#include "Tools/Content/PictureRenderer.h"
#include "Tools/Content/SoundSynthesizer.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace Lumora::Content {

namespace {

// Scales 16-bit samples into the range from -1 up to just below 1: -32768 becomes -1.0, 16384
// becomes 0.5 and 32767 about 0.99997.
std::vector<float> ToFloat(const std::vector<int16_t>& samples) {
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<float>(samples[i]) / 32768.0f;
    return out;
}

// The picture of frame `index` of an animation: its own, or the base with that frame's changes.
std::optional<RasterImage> RenderFrame(const ContentRecipe::Gif& gif, size_t index, std::string* error) {
    // The renderer's reason is collected separately so that the frame number can be put in front
    // of it. Frame numbers in the message count from 0.
    const ContentRecipe::GifFrame& f = gif.Frames[index];
    std::string why;
    auto image = f.Own ? PictureRenderer::Render(*f.Own, &why) : PictureRenderer::Render(gif.Base, &why, &f.Changes);
    if (!image && error) *error = "frame " + std::to_string(index) + ": " + why;
    return image;
}

// The encoder writes a file; the builder wants bytes, so the video goes through a private temporary file.
std::optional<std::vector<uint8_t>> RenderVideo(const ContentRecipe::Video& video, std::string* error) {
    // The process id keeps two running builders apart and the counter keeps threads of one builder
    // apart, so no two videos being encoded share a file name.
    static std::atomic<int> counter{0};
    const std::filesystem::path temp =
        std::filesystem::temp_directory_path() /
        ("lumora-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".mp4");
    // Removes the file on every way out, including the early error returns. It is declared before
    // the encoder, so it is destroyed after it and the encoder is gone by the time the file is
    // deleted. The error_code overload keeps a failed removal from throwing out of the destructor.
    struct Remove {
        std::filesystem::path path;
        ~Remove() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } remove{temp};

    Engine::VideoEncoder encoder;
    Engine::VideoEncoder::Options options;
    options.Width = video.Frames.Base.Width;
    options.Height = video.Frames.Base.Height;
    options.FrameRate = video.Fps;
    // A video without sound passes rate 0 and skips the AddAudio call below.
    options.AudioRate = video.Audio ? SoundSynthesizer::kSampleRate : 0;
    options.Quality = 23;
    options.Deterministic = true;
    // libx264 output varies by a few bytes from run to run even on one thread; the built-in MPEG-4 encoder does not.
    options.Codec = "mpeg4";
    if (!encoder.Open(temp.string(), options, error)) return std::nullopt;
    if (video.Audio) {
        const std::vector<float> sound = ToFloat(SoundSynthesizer::Render(*video.Audio));
        if (!encoder.AddAudio(sound, error)) return std::nullopt;
    }
    const size_t row = static_cast<size_t>(options.Width) * 4;
    // Lives outside the loop because a repeated frame sends the same buffer again without
    // refilling it.
    std::vector<uint8_t> flipped(row * static_cast<size_t>(options.Height));
    for (size_t i = 0; i < video.Frames.Frames.size(); ++i) {
        // A frame that only repeats the base picture reuses the last drawing of it: drawing is what costs.
        const ContentRecipe::GifFrame& f = video.Frames.Frames[i];
        // Both this frame and the one before must be the plain base. After a changed frame the
        // buffer holds that frame's picture, so the base has to be drawn again: for base, base,
        // changed, base, only the second frame is a repeat.
        const bool repeat = i > 0 && !f.Own && f.Changes.empty() && !video.Frames.Frames[i - 1].Own &&
                            video.Frames.Frames[i - 1].Changes.empty();
        if (!repeat) {
            auto image = RenderFrame(video.Frames, i, error);
            if (!image) return std::nullopt;
            // The encoder takes rows bottom first, as textures keep them.
            const std::vector<uint8_t>& rgba = image->Rgba();
            // Source row y goes to row Height - 1 - y. In a 40 x 20 video a row is 160 bytes, so
            // the top row is copied to offset 3040, the last row of the buffer.
            for (int y = 0; y < options.Height; ++y) {
                std::copy_n(
                    rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(options.Height - 1 - y)));
            }
        }
        // Repeated frames are still added one by one, since the number of frames at the fixed rate
        // sets how long the picture lasts.
        if (!encoder.AddFrame(flipped, error)) return std::nullopt;
    }
    // The file is read only after Finish has succeeded, because an MP4 is not complete until its
    // index has been written.
    if (!encoder.Finish(error)) return std::nullopt;
    std::ifstream in(temp, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        if (error) *error = "the video encoder wrote nothing";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

// Each case returns the file's bytes or nullopt. The encoders report failure by returning an empty
// vector, which is turned into nullopt here so that callers have a single test for failure.
std::optional<std::vector<uint8_t>> AssetRenderer::Render(const ContentRecipe::Asset& asset, std::string* error) {
    switch (asset.Kind) {
        case ContentRecipe::AssetKind::Picture: {
            auto image = PictureRenderer::Render(asset.Image, error);
            if (!image) return std::nullopt;
            auto bytes = asset.Jpeg ? image->EncodeJpeg() : image->EncodePng();
            if (bytes.empty()) {
                if (error) *error = asset.Jpeg ? "JPEG encoding failed" : "PNG encoding failed";
                return std::nullopt;
            }
            return bytes;
        }
        case ContentRecipe::AssetKind::Gif: {
            const ContentRecipe::Gif& gif = asset.Animation;
            std::vector<GifEncoder::Frame> frames;
            for (size_t i = 0; i < gif.Frames.size(); ++i) {
                auto image = RenderFrame(gif, i, error);
                if (!image) return std::nullopt;
                // The image is moved because a frame's pixels are needed only by the encoder from
                // here on; the delay stays in milliseconds.
                frames.push_back({std::move(*image), gif.Frames[i].DelayMs});
            }
            auto bytes = GifEncoder::Encode(frames, gif.LoopCount, error);
            if (bytes.empty()) return std::nullopt;
            return bytes;
        }
        case ContentRecipe::AssetKind::Sound: {
            const std::vector<int16_t> samples = SoundSynthesizer::Render(asset.Audio);
            // WAV takes the 16-bit samples as they are, while the MP3 encoder takes floats, so
            // only that path converts.
            if (!asset.Mp3) return SoundSynthesizer::EncodeWav(samples);
            auto mp3 = Mp3Encoder::Encode(ToFloat(samples), SoundSynthesizer::kSampleRate, error);
            if (mp3.empty()) return std::nullopt;
            return mp3;
        }
        case ContentRecipe::AssetKind::Text:
            return std::vector<uint8_t>(asset.Body.begin(), asset.Body.end());
        case ContentRecipe::AssetKind::Video:
            return RenderVideo(asset.Movie, error);
    }
    // Reached only when Kind holds a value outside the cases above.
    if (error) *error = "unknown asset kind";
    return std::nullopt;
}

// Depends on the kind alone, so a PNG and a JPEG are both stored as Image, and a WAV and an MP3
// both as Audio.
Engine::AssetType AssetRenderer::ArchiveType(ContentRecipe::AssetKind kind) {
    switch (kind) {
        case ContentRecipe::AssetKind::Picture:
            return Engine::AssetType::Image;
        case ContentRecipe::AssetKind::Gif:
            return Engine::AssetType::Gif;
        case ContentRecipe::AssetKind::Sound:
            return Engine::AssetType::Audio;
        case ContentRecipe::AssetKind::Text:
            return Engine::AssetType::Text;
        case ContentRecipe::AssetKind::Video:
            return Engine::AssetType::Video;
    }
    return Engine::AssetType::Bytes;
}

}  // namespace Lumora::Content
