#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"

#include <string>

namespace Engine {
class AudioSource;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace Engine

// One ball: a dynamic 2D body without gravity on a bouncy collider. It answers its own contacts while the game is
// in play: the paddle sends it off at an angle set by where it landed, bricks and bridges break, the bottom wall
// loses it, and a nearly horizontal path is tipped steeper at the next side contact.
class BricksBreakerBall : public Engine::Component {
public:
    static constexpr int kSpeed = 5;
    static constexpr float kScale = 0.2f;
    // Below this vertical speed a side contact tips the ball.
    static constexpr float kMinVerticalSpeed = 0.05f;

    // The start position of every ball in the active scene.
    static Engine::Vector2 OriginPositionOf(const std::string& sceneName);
    // A ball from `templateObject` under `parent`, at `position` (its start position when not given). A main ball
    // rests; any other leaves at once in a random upward direction at speed 5.
    static BricksBreakerBall* Create(const Engine::GameObject& templateObject, Engine::Transform* parent, bool isMain,
                                     const Engine::Vector2* position = nullptr);

    bool isMainGame = false;

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

    int Speed() const { return _speed; }
    void SetSpeed(int speed) { _speed = speed; }
    Engine::Vector2 OriginPosition() const { return _originPosition; }

    Engine::Rigidbody2D* Body() const;
    Engine::SpriteRenderer* Renderer() const;
    Engine::Vector2 Velocity() const;
    void SetVelocity(Engine::Vector2 velocity);
    // Off in a random upward direction (x from -2 to 2, y from 1 to 4) at its own speed.
    void Launch();
    // Scale 0.2, at rest, back at the start position.
    void PutBack();

    void PlaySound();
    void StopSound();

private:
    void BounceOffPaddle(const Engine::GameObject& paddle);
    void TipSteeper();

    int _speed = kSpeed;
    Engine::Vector2 _originPosition{0.0f, -2.72f};
    Engine::Handle<Engine::AudioSource> _audio;
    Engine::Handle<Engine::Rigidbody2D> _body;
};
