#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Math/Color.h"

namespace Engine {
class AudioClip;
class Scene;
class Sprite;
}  // namespace Engine

// The pictures and sounds of a fingertip-escape scene, by asset name from the scene's package. A scene built without
// its package (tests, a package still downloading) gets plain stand-ins of the same pixel size, so the game measures
// the same screen either way, and tone clips under the same names.
class FingertipEscapeArt {
public:
    FingertipEscapeArt() = delete;

    // Pictures are drawn at this many pixels per world unit; the scene's camera shows 1920 pixels of height.
    static constexpr float kPixelsPerUnit = 100.0f;

    // "<name>.png" of the scene's package, else a `width` x `height` picture of one colour. Named `name` either way.
    static std::shared_ptr<Engine::Sprite> Picture(const Engine::Scene& scene, const std::string& name, int width,
                                                   int height, Engine::Color standIn);
    // "<name>.wav" of the scene's package, else a short tone of `standInHz`. Named `name` either way.
    static std::shared_ptr<Engine::AudioClip> Sound(const Engine::Scene& scene, const std::string& name,
                                                    float standInHz);
};
