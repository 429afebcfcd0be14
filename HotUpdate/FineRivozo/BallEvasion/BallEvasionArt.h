#pragma once

#include "Engine/Core/Math/Color.h"

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class Scene;
class Sprite;
}  // namespace Engine

namespace Corvath {

// The pictures and sounds of a ball evasion scene, read by name from the scene's package. Without a package (tests,
// a damaged download) every world sprite falls back to a plain rectangle of the same pixel size, so lengths and
// sizes (and with them the corridor) stay what the scene expects, and every sound to a short tone.
class BallEvasionArt {
public:
    // World sprites are drawn at this many picture pixels per world unit: a 100-pixel ball is 10 units across.
    static constexpr float kWorldPixelsPerUnit = 10.0f;

    explicit BallEvasionArt(const Engine::Scene& scene) : _scene(scene) {}

    // "<name>.png" as a world sprite of `width` x `height` pixels (the package's picture is used at its own size).
    std::shared_ptr<Engine::Sprite> World(const std::string& name, int width, int height,
                                          Engine::Color fallback) const;
    // The same picture in white, keeping its shape (pixels at least half covered): what the coloured modes tint pure
    // red, green or blue (a tint multiplies, so only white gives the pure colour).
    static std::shared_ptr<Engine::Sprite> Silhouette(const std::shared_ptr<Engine::Sprite>& sprite);
    // "<name>.png" for a UI image; null when missing (the image then shows its plain colour).
    std::shared_ptr<Engine::Sprite> Ui(const std::string& name) const;
    // "<name>.wav", named `name`; a tone of `hz` for `seconds` when missing or unreadable.
    std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float seconds, float hz) const;

private:
    const Engine::Scene& _scene;
};

}  // namespace Corvath
