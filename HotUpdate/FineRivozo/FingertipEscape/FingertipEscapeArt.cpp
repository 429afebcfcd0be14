/*
 * Fetches a picture or a sound by name from a scene and generates a plain one when the scene has
 * none. Neither method keeps any state.
 */
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeArt.h"

#include <span>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Scripts/View/UiKit.h"

std::shared_ptr<Engine::Sprite> FingertipEscapeArt::Picture(const Engine::Scene& scene, const std::string& name,
                                                            int width, int height, Engine::Color standIn) {
    std::shared_ptr<Engine::Sprite> sprite = UiKit::SceneSprite(scene, name + ".png");
    // The solid picture has the requested pixel size: at 100 pixels per unit, 200 x 100 pixels
    // measure 2 x 1 world units.
    if (!sprite)
        sprite = Engine::Sprite::FromTexture(Engine::Texture2D::Solid(width, height, standIn, name), kPixelsPerUnit);
    sprite->SetName(name);
    return sprite;
}

std::shared_ptr<Engine::AudioClip> FingertipEscapeArt::Sound(const Engine::Scene& scene, const std::string& name,
                                                             float standInHz) {
    // No asset source, no such file and a file that does not decode all end in the tone; only the
    // last is logged, since the others are normal without a package.
    if (const Engine::IAssetSource* assets = scene.Assets()) {
        if (auto bytes = assets->Read(name + ".wav")) {
            std::string error;
            if (auto clip = Engine::AudioClip::Decode(std::span<const uint8_t>(*bytes), name, &error)) return clip;
            Engine::Log::Warning("fingertip escape: " + name + ".wav does not decode: " + error);
        }
    }
    return Engine::AudioClip::CreateTone(name, 0.12f, standInHz);
}
