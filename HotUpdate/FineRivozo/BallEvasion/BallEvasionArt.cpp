#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionArt.h"

#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"

#include <span>
#include <vector>

namespace Corvath {
namespace {

// Null covers a scene without assets and a file that could not be read, so callers need a single
// test before falling back.
std::shared_ptr<Engine::Texture2D> ReadPicture(const Engine::Scene& scene, const std::string& file) {
    const Engine::IAssetSource* assets = scene.Assets();
    if (!assets) return nullptr;
    const auto bytes = assets->Read(file);
    return bytes ? Engine::DecodeImage(*bytes, file) : nullptr;
}

}  // namespace

std::shared_ptr<Engine::Sprite> BallEvasionArt::World(const std::string& name, int width, int height,
                                                      Engine::Color fallback) const {
    auto texture = ReadPicture(_scene, name + ".png");
    if (!texture) texture = Engine::Texture2D::Solid(width, height, fallback, name);
    const Engine::Rect rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    auto sprite = Engine::Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, kWorldPixelsPerUnit);
    sprite->SetName(name);
    return sprite;
}

std::shared_ptr<Engine::Sprite> BallEvasionArt::Silhouette(const std::shared_ptr<Engine::Sprite>& sprite) {
    // Without pixels to work on, the caller gets its own sprite back, not a copy.
    if (!sprite || !sprite->Texture()) return sprite;
    const Engine::Texture2D& source = *sprite->Texture();
    // A copy of the pixels, so the source texture and other sprites drawn from it stay unchanged.
    std::vector<uint8_t> pixels = source.PixelData();
    // Half-covered pixels become fully covered or empty: a half-transparent white tinted red over a green part
    // would mix the two colours, which each eye behind the glasses must see apart.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        // Alpha 128 becomes 255 and 127 becomes 0.
        pixels[i + 3] = pixels[i + 3] >= 128 ? 255 : 0;
    }
    auto white = Engine::Texture2D::Create(source.Width(), source.Height(), source.Name() + "White");
    white->SetPixelData(std::move(pixels));
    // Same rectangle, pivot and scale as the source, so the white sprite can replace it without
    // shifting or resizing.
    auto copy = Engine::Sprite::Create(std::move(white), sprite->TextureRect(), sprite->Pivot(),
                                       sprite->PixelsPerUnit());
    copy->SetName(sprite->Name());
    return copy;
}

std::shared_ptr<Engine::Sprite> BallEvasionArt::Ui(const std::string& name) const {
    auto texture = ReadPicture(_scene, name + ".png");
    if (!texture) return nullptr;
    const Engine::Rect rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    auto sprite = Engine::Sprite::Create(std::move(texture), rect);
    sprite->SetName(name);
    return sprite;
}

std::shared_ptr<Engine::AudioClip> BallEvasionArt::Clip(const std::string& name, float seconds, float hz) const {
    if (const Engine::IAssetSource* assets = _scene.Assets()) {
        if (const auto bytes = assets->Read(name + ".wav")) {
            std::string error;
            // A missing file goes quietly to the tone, while one that fails to decode is logged
            // first. `seconds` and `hz` shape only the tone; a decoded clip keeps its own length.
            if (auto clip = Engine::AudioClip::Decode(std::span<const uint8_t>(*bytes), name, &error)) return clip;
            Engine::Log::Warning("ball evasion: sound " + name + " unreadable (" + error + "), a tone stands in");
        }
    }
    return Engine::AudioClip::CreateTone(name, seconds, hz);
}

}  // namespace Corvath
