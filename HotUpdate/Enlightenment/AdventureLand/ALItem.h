#pragma once

#include "Engine/Core/Component.h"

#include <memory>

namespace Engine {
class AudioClip;
class Collider2D;
class Sprite;
}  // namespace Engine

// One item sliding in from the right while the game is in play: a tone scores and sounds when the character meets
// it, a bomb costs a life and knocks the character back. It goes on contact or once far off the left.
class ALItem : public Engine::Component {
public:
    enum class ItemType { Bomb = 0, Tone = 1 };

    ItemType itemType = ItemType::Bomb;
    float speed = 200.0f;
    int scoreValue = 10;
    std::shared_ptr<Engine::AudioClip> ItemClip;
    std::shared_ptr<Engine::Sprite> ToneSprite;

    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};
