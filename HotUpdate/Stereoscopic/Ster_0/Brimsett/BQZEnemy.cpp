/*
 * Moves an enemy around the arena by steering it, so it follows its own facing rather than a
 * straight line to the target. Start draws the first target; Update then waits for the Spawn state
 * to end before it moves, turns and counts down to the next draw. Touches are ignored until that
 * same wait has cleared isSpawning.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZEnemy.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZTouch.h"

namespace BrimsettGame {

void BQZEnemy::OnCloned(const Engine::CloneMap& map) {
    // Points the handle at the clone's own animator instead of the one it was copied with.
    animatorObject = map.Remap(animatorObject);
}

Engine::Vector3 BQZEnemy::RandomTarget() const {
    return {Engine::Random::Range(gameAreaLimits[0], gameAreaLimits[2]), 0.0f,
            Engine::Random::Range(gameAreaLimits[1], gameAreaLimits[3])};
}

void BQZEnemy::Start() {
    if (!GameController.Alive())
        GameController = Engine::Handle<Engine::GameObject>(Engine::GameObject::FindWithTag("GameController"));
    if (const Engine::GameObject* source = Engine::GameObject::FindWithTag(soundSourceTag)) {
        soundSource = Engine::Handle<Engine::AudioSource>(source->GetComponent<Engine::AudioSource>());
    }
    changeTargetTimeCount = changeTargetTime;
    targetPosition = RandomTarget();
}

void BQZEnemy::Update() {
    Engine::Animator* animator = animatorObject.Get();
    if (isSpawning) {
        // Without an animator the spawn phase ends on the first update.
        if (animator && animator->GetCurrentStateInfo().IsName("Spawn")) return;
        isSpawning = false;
    }
    Engine::Transform* t = GetTransform();
    const float dt = Engine::Time::DeltaTime();
    const float distance = Engine::Vector3::Distance(t->Position(), targetPosition);
    if (animator) animator->SetFloat("Speed", distance);
    // Within 0.1 of the target it holds its place, while the turn below and the countdown go on.
    if (distance > 0.1f) t->SetPosition(t->Position() + t->Forward() * (moveSpeed * dt));
    const Engine::Vector3 toTarget = targetPosition - t->Position();
    // Standing exactly on the target leaves no direction to turn to.
    if (toTarget.SqrMagnitude() > 0.0f) {
        // At 0.5 radians per second a half turn takes about 6.3 seconds, which makes the curves
        // wide.
        t->SetForward(
            Engine::Vector3::RotateTowards(t->Forward(), toTarget.Normalized(), kTurnRadiansPerSecond * dt, 0.0f));
    }
    changeTargetTimeCount -= dt;
    if (changeTargetTimeCount <= 0.0f) {
        changeTargetTimeCount = changeTargetTime;
        targetPosition = RandomTarget();
    }
}

void BQZEnemy::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject* toucher = other.GetGameObject();
    if (isSpawning || !toucher->CompareTag(touchTargetTag)) return;
    BQZTouch::Run(touchFunctions, *toucher, true);
    if (Engine::AudioSource* source = soundSource.Get(); source && soundHitTarget) source->PlayOneShot(soundHitTarget);
}

}  // namespace BrimsettGame
