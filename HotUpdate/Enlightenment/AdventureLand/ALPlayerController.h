#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Tween/Sequence.h"

#include <memory>

namespace Engine {
class Animator;
class AudioClip;
class Collider2D;
}  // namespace Engine

// The character: an upward swipe of more than swipeThreshold pixels jumps it (up with ease-out, down with ease-in);
// a bomb costs a life and knocks it back. It is on the ground again only when its body touches the "Brick": a
// jump cut short by a knock-back in mid-air falls back first, and no new jump starts until then.
class ALPlayerController : public Engine::Component {
public:
    static constexpr const char* kIsJumping = "IsJumping";
    static constexpr const char* kIsDizziness = "IsDizziness";
    static constexpr const char* kIsFalling = "IsFalling";
    static constexpr float kKnockbackRest = 0.1f;

    float jumpHeight = 150.0f;
    float jumpUpDuration = 0.25f;
    float jumpDownDuration = 0.35f;
    int maxHealth = 3;
    int currentHealth = 0;
    float swipeThreshold = 50.0f;
    float knockbackDistance = 100.0f;
    float knockbackDuration = 0.5f;
    bool isJumping = false;
    bool isTouching = false;
    Engine::Vector2 touchStartPos, touchEndPos;
    Engine::Sequence currentJumpSequence;
    std::shared_ptr<Engine::AudioClip> jumpSound;
    Engine::Handle<Engine::Animator> animator;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    void JumpWithTween();
    void KnockbackWithTween();
    void TakeDamage(int damage);

    // The anchored height it stands at on the ground.
    float GroundY() const { return _groundY; }
    bool Flag(const char* name) const;

private:
    void SetFlag(const char* name, bool value);

    float _groundY = 0.0f;
    Engine::Sequence _knockback;
};
