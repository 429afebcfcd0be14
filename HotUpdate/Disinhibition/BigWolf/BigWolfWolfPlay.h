#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Tween/TweenHandle.h"

class BigWolfGameManager;

namespace Engine {
class Collider2D;
class SpriteRenderer;
}  // namespace Engine

// One wolf: closes in on the pig by a 20 s glide re-aimed every frame from where it stands; shot by a bullet, held at
// the guard zone ("Safe") for -3, and the end of the game when it reaches the pig.
class BigWolfWolfPlay : public Engine::Component {
public:
    static constexpr float kGlideSeconds = 20.0f;
    static constexpr int kGuardCost = 3;
    static constexpr const char* kGuardName = "Safe";
    static constexpr const char* kBulletName = "Bullet(Clone)";
    static constexpr const char* kPigName = "Player";

    Engine::Handle<Engine::GameObject> Player;
    Engine::Handle<Engine::SpriteRenderer> Sprite;
    Engine::Handle<BigWolfGameManager> Manager;
    Engine::TweenHandle moveTween;

    bool IsHeld() const { return _held; }

    void OnCloned(const Engine::CloneMap& map) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnDestroy() override;

private:
    bool _held = false;
};
