/*
 * Turns upward swipes into a tweened jump, and bomb hits into lost health and a tweened
 * knock-back, raising the animator flags as it goes. Two sequences share one rect: the jump drives
 * its y, the knock-back its x and, from mid-air, its y as well, so a knock-back kills the jump
 * first. isJumping holds off a second jump until the jump's descent completes or the body enters
 * the "Brick" trigger.
 */
#include "HotUpdate/Enlightenment/AdventureLand/ALPlayerController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALGameManager.h"
#include "Scripts/View/UiKit.h"

#include <string>

void ALPlayerController::Awake() {
    currentHealth = maxHealth;
}

void ALPlayerController::Start() {
    if (const Engine::RectTransform* rt = UiKit::RectOf(this)) _groundY = rt->AnchoredPosition().y;
}

void ALPlayerController::Update() {
    const ALGameManager* game = ALGameManager::Instance.Get();
    if (!game || !game->isPlaying) return;
    const Engine::PointerState& pointer = Engine::Input::Primary();
    if (pointer.down) {
        touchStartPos = pointer.position;
        isTouching = true;
    }
    // A release counts only if its press was seen during play, so a press made before play began
    // cannot cause a jump.
    if (pointer.up && isTouching) {
        isTouching = false;
        touchEndPos = pointer.position;
        // Only the upward part of the swipe counts: with a threshold of 50, a rise of 60 jumps and
        // one of exactly 50 does not.
        if (touchEndPos.y - touchStartPos.y > swipeThreshold) JumpWithTween();
    }
}

void ALPlayerController::JumpWithTween() {
    if (isJumping) return;
    Engine::RectTransform* rt = UiKit::RectOf(this);
    if (!rt) return;
    currentJumpSequence.Kill();
    isJumping = true;
    const Engine::Handle<ALPlayerController> self(this);
    // Both targets are absolute heights: from a ground of -110 the peak is 40 and the descent ends
    // at -110 again, so repeated jumps do not drift.
    Engine::TweenHandle up = Engine::DOAnchorPosY(rt, _groundY + jumpHeight, jumpUpDuration);
    up.SetEase(Engine::Ease::OutQuad).OnStart([self] {
        if (ALPlayerController* p = self.Get()) p->SetFlag(kIsJumping, true);
    });
    Engine::TweenHandle down = Engine::DOAnchorPosY(rt, _groundY, jumpDownDuration);
    down.SetEase(Engine::Ease::InQuad).OnComplete([self] {
        if (ALPlayerController* p = self.Get()) {
            p->isJumping = false;
            p->SetFlag(kIsJumping, false);
        }
    });
    currentJumpSequence = Engine::Sequence::Create();
    currentJumpSequence.Append(up).Append(down);
    currentJumpSequence.SetTarget(GetGameObject());
    if (ALGameManager* game = ALGameManager::Instance.Get()) game->Play(jumpSound);
}

void ALPlayerController::KnockbackWithTween() {
    Engine::RectTransform* rt = UiKit::RectOf(this);
    if (!rt) return;
    // Killed without completing, the jump never runs its landing callback, so isJumping stays true
    // and blocks a new jump until the brick clears it.
    currentJumpSequence.Kill();
    SetFlag(kIsJumping, false);
    // A knock-back still under way ends where it was going, so every bomb moves the character its full distance.
    _knockback.Kill(true);
    const Engine::Handle<ALPlayerController> self(this);
    Engine::TweenHandle back =
        Engine::DOAnchorPosX(rt, rt->AnchoredPosition().x - knockbackDistance, knockbackDuration);
    back.SetEase(Engine::Ease::OutQuad)
        .OnStart([self] {
            if (ALPlayerController* p = self.Get()) p->SetFlag(kIsDizziness, true);
        })
        .OnComplete([self] {
            // After a hit in mid-air isJumping is still set until landing, and then the brick
            // clears the dizziness instead.
            if (ALPlayerController* p = self.Get(); p && !p->isJumping) p->SetFlag(kIsDizziness, false);
        });
    _knockback = Engine::Sequence::Create();
    _knockback.Append(back);
    // Knocked out of a jump, the character falls back to the ground, where the brick lands it.
    if (rt->AnchoredPosition().y > _groundY) {
        Engine::TweenHandle fall = Engine::DOAnchorPosY(rt, _groundY, jumpDownDuration);
        fall.SetEase(Engine::Ease::InQuad);
        // Joined, the fall runs beside the push: it lands after 0.35 s while the 0.5 s push goes
        // on.
        _knockback.Join(fall);
    }
    _knockback.AppendInterval(kKnockbackRest);
    _knockback.SetTarget(GetGameObject());
}

// From 3 lives, single hits leave 2, 1 and 0; the lives are shown after every hit, and the third
// also ends the game.
void ALPlayerController::TakeDamage(int damage) {
    currentHealth -= damage;
    ALGameManager* game = ALGameManager::Instance.Get();
    if (game) game->ShowLives();
    if (currentHealth > 0) return;
    if (game) game->End();
    SetFlag(kIsFalling, true);
}

void ALPlayerController::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (other.GetGameObject()->Name().find("Brick") == std::string::npos) return;
    isJumping = false;
    SetFlag(kIsJumping, false);
    SetFlag(kIsDizziness, false);
}

bool ALPlayerController::Flag(const char* name) const {
    const Engine::Animator* a = animator.Get();
    return a && a->GetBool(name);
}

void ALPlayerController::SetFlag(const char* name, bool value) {
    if (Engine::Animator* a = animator.Get()) a->SetBool(name, value);
}
