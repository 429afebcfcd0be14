/*
 * Loads a scene's pictures and sounds by name from its asset source and wraps them as sprites and
 * clips. Picture is the shared loader behind World and Ui, and NamedSound does the reading for
 * Sound. World falls back to a plain coloured sprite and the sounds to a tone, so a scene can be
 * built without these assets, while Ui returns null and leaves the choice to its caller. StandIn
 * and Silhouette make their own textures and read no assets.
 */
#include "Scripts/View/SceneKit/SceneArt.h"

#include "Engine/Assets/ImageDecoder.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace {

Engine::Rect WholeOf(const Engine::Texture2D& texture) {
    return {0.0f, 0.0f, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
}

}  // namespace

// Null stands for three cases: no asset source, no such file, or a file that does not decode. Only
// the last one is logged.
std::shared_ptr<Engine::Texture2D> SceneArt::Picture(const std::string& name) const {
    const Engine::IAssetSource* assets = _scene.Assets();
    if (!assets) return nullptr;
    const std::string file = name + ".png";
    const auto bytes = assets->Read(file);
    if (!bytes) return nullptr;
    std::string error;
    auto texture = Engine::DecodeImage(*bytes, name, &error);
    if (!texture) {
        Engine::Log::Warning("scene " + _scene.Name() + ": picture " + file + " does not decode (" + error +
                             "), a stand-in is drawn");
    }
    return texture;
}

// Tests for presence only, so Picture can still return null after a true here if the file does not
// decode.
bool SceneArt::HasPicture(const std::string& name) const {
    const Engine::IAssetSource* assets = _scene.Assets();
    return assets && assets->Has(name + ".png");
}

std::shared_ptr<Engine::Sprite> SceneArt::World(const std::string& name, Engine::Vector2 worldSize,
                                                Engine::Color standIn) const {
    auto texture = Picture(name);
    if (!texture) return StandIn(name, worldSize, standIn);
    // Only the width is fitted, and the height follows the picture's proportions: 512 x 256 pixels
    // at a worldSize.x of 4 give 128 pixels per unit and a sprite of 4 x 2, whatever worldSize.y
    // says. worldSize.x must not be zero.
    const float pixelsPerUnit = static_cast<float>(texture->Width()) / worldSize.x;
    // Taken before the move in the next statement, after which texture is null.
    const Engine::Rect rect = WholeOf(*texture);
    auto sprite = Engine::Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
    sprite->SetName(name);
    return sprite;
}

std::shared_ptr<Engine::Sprite> SceneArt::StandIn(const std::string& name, Engine::Vector2 worldSize,
                                                  Engine::Color color) {
    const float area = worldSize.x * worldSize.y;
    const float longSide = std::max(worldSize.x, worldSize.y);
    float pixelsPerUnit = kStandInPixelsPerUnit;
    // Each halving quarters the pixel count and halves the long side until both limits hold. The
    // lower bound ends the loop for a size that no scale can fit, such as an infinite one.
    while (pixelsPerUnit > 1e-3f && (pixelsPerUnit * pixelsPerUnit * area > static_cast<float>(kMaxStandInArea) ||
                                     pixelsPerUnit * longSide > static_cast<float>(kMaxStandInSide))) {
        pixelsPerUnit *= 0.5f;
    }
    // The rect may end inside the last pixel: scaling by a power of two is exact, so the sprite measures worldSize.
    const Engine::Rect rect{0.0f, 0.0f, worldSize.x * pixelsPerUnit, worldSize.y * pixelsPerUnit};
    // Rounding up lets the texture cover the whole rect, so a width of 12.5 gets 13 pixels. A size
    // of 0 still gets a texture one pixel wide.
    const int width = std::max(1, static_cast<int>(std::ceil(rect.width)));
    const int height = std::max(1, static_cast<int>(std::ceil(rect.height)));
    auto sprite =
        Engine::Sprite::Create(Engine::Texture2D::Solid(width, height, color, name), rect, {0.5f, 0.5f}, pixelsPerUnit);
    sprite->SetName(name);
    return sprite;
}

std::shared_ptr<Engine::Sprite> SceneArt::Ui(const std::string& name, float border) const {
    auto texture = Picture(name);
    if (!texture) return nullptr;
    const Engine::Rect rect = WholeOf(*texture);
    // The same border applies to all four sides; 0 or a negative value means none.
    const Engine::Vector4 borders = border > 0.0f ? Engine::Vector4{border, border, border, border} : Engine::Vector4{};
    auto sprite =
        Engine::Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, Engine::Sprite::kDefaultPixelsPerUnit, borders);
    sprite->SetName(name);
    return sprite;
}

std::shared_ptr<Engine::AudioClip> SceneArt::Sound(const std::string& name, float standInHz,
                                                   float standInSeconds) const {
    return NamedSound(name, name, standInHz, standInSeconds);
}

// The file is found by asset while the clip is named clipName, so one file can serve several clips
// under different names.
std::shared_ptr<Engine::AudioClip> SceneArt::NamedSound(const std::string& asset, const std::string& clipName,
                                                        float standInHz, float standInSeconds) const {
    if (const Engine::IAssetSource* assets = _scene.Assets()) {
        if (const auto bytes = assets->Read(asset + ".wav")) {
            std::string error;
            if (auto clip = Engine::AudioClip::Decode(std::span<const uint8_t>(*bytes), clipName, &error)) return clip;
            Engine::Log::Warning("scene " + _scene.Name() + ": sound " + asset + ".wav does not decode (" + error +
                                 "), a tone stands in");
        }
    }
    // Reached without an asset source, without the file, or after a failed decode. CreateTone
    // takes the seconds before the frequency, the reverse of this method's own parameters.
    return Engine::AudioClip::CreateTone(clipName, standInSeconds, standInHz);
}

// Makes a white copy with hard edges and leaves the source texture untouched, as the pixels are
// edited in a separate vector. The rect, pivot and scale are carried over, so the copy covers the
// same area as the original. A null sprite or one without a texture comes back as it is, so the
// result is not always a new object.
std::shared_ptr<Engine::Sprite> SceneArt::Silhouette(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!sprite || !sprite->Texture()) return sprite;
    const Engine::Texture2D& source = *sprite->Texture();
    std::vector<uint8_t> pixels = source.PixelData();
    // Walks four bytes per pixel with alpha last; the i + 3 bound stops before an incomplete pixel
    // at the end.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        // Turns soft edges into hard ones: an alpha of 127 becomes 0 and 128 becomes 255.
        pixels[i + 3] = pixels[i + 3] >= 128 ? 255 : 0;
    }
    auto white = Engine::Texture2D::Create(source.Width(), source.Height(), source.Name() + "White");
    white->SetPixelData(std::move(pixels));
    auto copy =
        Engine::Sprite::Create(std::move(white), sprite->TextureRect(), sprite->Pivot(), sprite->PixelsPerUnit());
    copy->SetName(sprite->Name());
    return copy;
}
