#include "Tools/Content/AssetRenderer.h"

#include "Tools/Content/GifEncoder.h"
#include "Tools/Content/PictureRenderer.h"
#include "Tools/Content/SoundSynthesizer.h"

namespace Lumora::Content {

std::optional<std::vector<uint8_t>> AssetRenderer::Render(const ContentRecipe::Asset& asset, std::string* error) {
    switch (asset.Kind) {
        case ContentRecipe::AssetKind::Picture: {
            auto image = PictureRenderer::Render(asset.Image, error);
            if (!image) return std::nullopt;
            auto png = image->EncodePng();
            if (png.empty()) {
                if (error) *error = "PNG encoding failed";
                return std::nullopt;
            }
            return png;
        }
        case ContentRecipe::AssetKind::Gif: {
            const ContentRecipe::Gif& gif = asset.Animation;
            std::vector<GifEncoder::Frame> frames;
            for (size_t i = 0; i < gif.Frames.size(); ++i) {
                const ContentRecipe::GifFrame& f = gif.Frames[i];
                std::string why;
                auto image =
                    f.Own ? PictureRenderer::Render(*f.Own, &why) : PictureRenderer::Render(gif.Base, &why, &f.Changes);
                if (!image) {
                    if (error) *error = "frame " + std::to_string(i) + ": " + why;
                    return std::nullopt;
                }
                frames.push_back({std::move(*image), f.DelayMs});
            }
            auto bytes = GifEncoder::Encode(frames, gif.LoopCount, error);
            if (bytes.empty()) return std::nullopt;
            return bytes;
        }
        case ContentRecipe::AssetKind::Sound:
            return SoundSynthesizer::EncodeWav(SoundSynthesizer::Render(asset.Audio));
    }
    if (error) *error = "unknown asset kind";
    return std::nullopt;
}

Engine::AssetType AssetRenderer::ArchiveType(ContentRecipe::AssetKind kind) {
    switch (kind) {
        case ContentRecipe::AssetKind::Picture:
            return Engine::AssetType::Image;
        case ContentRecipe::AssetKind::Gif:
            return Engine::AssetType::Gif;
        case ContentRecipe::AssetKind::Sound:
            return Engine::AssetType::Audio;
    }
    return Engine::AssetType::Bytes;
}

}  // namespace Lumora::Content
