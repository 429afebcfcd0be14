#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Math/Vector4.h"

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class Scene;
class Sprite;
class Texture2D;
}  // namespace Engine

// The pictures and sounds of a scene, by name from its package ("<name>.png", "<name>.wav"). A scene built without
// its package (tests, a package still downloading) or with a damaged asset gets a generated stand-in instead, so it
// builds and plays the same; a picture or sound that is there but does not decode is logged as a warning.
//
// World sprites follow one convention: the builder says how big a thing is in world units, and the picture is drawn
// that size whatever its pixel count (its pixels only decide how sharp it is). Sizes, colliders and speeds are
// therefore the builder's numbers, never a consequence of how the content was drawn.
//
//   SceneArt art(scene);
//   auto ball = art.World("Ball", {10.0f, 10.0f}, Rgb(0x5DADEC));    // 10 units across, package or stand-in
//   if (mode.Coloured) ball = SceneArt::Silhouette(ball);            // what the paint of the glasses modes needs
//   image->SetSprite(art.Ui("Card", 48.0f));                         // null when missing: the image keeps its colour
//   auto hit = art.Sound("Hit", 880.0f);                             // a 0.12 s tone when missing
class SceneArt {
public:
    // Stand-ins are one colour, so their resolution only has to be fine enough for their edges: this many pixels per
    // world unit, halved until the picture holds at most kMaxStandInArea pixels and kMaxStandInSide on its long side.
    // Always a power of two, so a stand-in measures exactly its world size (the games take lengths from sprites).
    static constexpr float kStandInPixelsPerUnit = 64.0f;
    static constexpr int kMaxStandInArea = 256 * 256;
    static constexpr int kMaxStandInSide = 4096;
    static constexpr float kToneSeconds = 0.12f;

    explicit SceneArt(const Engine::Scene& scene) : _scene(scene) {}

    // "<name>.png" decoded; null when the scene has no package or no such picture, or when it does not decode.
    std::shared_ptr<Engine::Texture2D> Picture(const std::string& name) const;
    bool HasPicture(const std::string& name) const;

    // "<name>.png" as a world sprite `worldSize.x` units wide, pivot at its centre; its height follows the picture's
    // shape. Without the picture a `standIn` rectangle of `worldSize`. Named `name` either way.
    std::shared_ptr<Engine::Sprite> World(const std::string& name, Engine::Vector2 worldSize,
                                          Engine::Color standIn) const;
    // "<name>.png" for a UI image, sliced with `border` pixels on every side when border > 0; null when missing (the
    // image then shows its plain colour).
    std::shared_ptr<Engine::Sprite> Ui(const std::string& name, float border = 0.0f) const;
    // "<name>.wav", named `name`; a tone of `standInHz` for `standInSeconds` when missing or unreadable.
    std::shared_ptr<Engine::AudioClip> Sound(const std::string& name, float standInHz,
                                             float standInSeconds = kToneSeconds) const;
    // The same from "<asset>.wav", the clip named `clipName`: for the voices whose names (the scene finds them by
    // name) are not asset names.
    std::shared_ptr<Engine::AudioClip> NamedSound(const std::string& asset, const std::string& clipName,
                                                  float standInHz, float standInSeconds = kToneSeconds) const;

    // The sprite in white, keeping its shape with hard edges (pixels at least half covered become fully covered, the
    // rest empty): what the coloured-glasses modes tint pure red, green or blue. A tint multiplies, so only white
    // gives the pure colour, and a half-transparent edge would mix a part's colour with what lies behind it.
    static std::shared_ptr<Engine::Sprite> Silhouette(const std::shared_ptr<Engine::Sprite>& sprite);
    // A `color` rectangle of `worldSize` units at the stand-in resolution, named `name`.
    static std::shared_ptr<Engine::Sprite> StandIn(const std::string& name, Engine::Vector2 worldSize,
                                                   Engine::Color color);

private:
    const Engine::Scene& _scene;
};
