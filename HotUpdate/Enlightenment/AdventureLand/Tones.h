#pragma once

#include <memory>

namespace Engine {
class AudioClip;
class Sprite;
}  // namespace Engine

// One tone the items can carry: its clip and its picture.
struct Tones {
    std::shared_ptr<Engine::AudioClip> ToneClip;
    std::shared_ptr<Engine::Sprite> ToneSprite;
};
