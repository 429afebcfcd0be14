#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"

#include <memory>
#include <vector>

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class CircleCollider2D;
class CloneMap;
class Collider2D;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

// One fruit of fruit cutting: slides left by a fixed step each frame (so it goes faster at a higher frame rate), is
// cut by the knife, costs a life at the "Finish" zone and goes at the "Respawn" zone.
class CFFFruitItem : public Engine::Component {
public:
    static constexpr const char* kKnifeTag = "Player";
    static constexpr const char* kMissTag = "Finish";
    static constexpr const char* kGoneTag = "Respawn";
    static constexpr float kStepPerSpeed = 10.0f;
    static constexpr float kCutShown = 1.0f;

    // One fruit's settings: its whole and half pictures and the difficulty's speed and size.
    struct Config {
        std::shared_ptr<Engine::Sprite> ZhengSprites, PianSprites;
        float Speed = 0.0f;
        float Size = 1.0f;
    };

    Engine::Handle<Engine::Animator> Fruit;
    Engine::Handle<Engine::CircleCollider2D> SphereCollider;
    Engine::Handle<Engine::SpriteRenderer> SpriteM, SpriteR, SpriteL;
    Engine::Handle<Engine::AudioSource> SoundSource;
    std::vector<std::shared_ptr<Engine::AudioClip>> SoundClips;

    // Takes the settings, paints the three pictures when `paint` is given, scales to the size and starts moving.
    void Init(const Config& config, const Engine::Color* paint);
    bool IsMoving() const { return _isMove; }
    bool IsCut() const { return _isCut; }

    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    Config _config;
    bool _isMove = false;
    bool _isCut = false;
    float _speed = 0.0f;
};
