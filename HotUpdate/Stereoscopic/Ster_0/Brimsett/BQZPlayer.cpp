/*
 * Moves the player toward targetPosition frame by frame and feeds the distance and the flying flag
 * to its animator. Rescaling runs beside that as a coroutine on the fixed step. Die ends the run
 * once: it tells the controller, leaves the death effect and destroys the object.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZPlayer.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZGameController.h"
#include "Scripts/Tools/UtilityTool.h"

namespace BrimsettGame {

void BQZPlayer::OnCloned(const Engine::CloneMap& map) {
    animatorObject = map.Remap(animatorObject);
}

void BQZPlayer::Update() {
    Engine::Transform* t = GetTransform();
    const Engine::Vector3 at = t->Position();
    const float distance = Engine::Vector3::Distance(at, targetPosition);
    if (Engine::Animator* animator = animatorObject.Get()) animator->SetFloat("Speed", distance);
    previousPosition = currentPosition = at;
    // At the target there is no direction to face, so the last heading is kept.
    if (distance > 0.0f) t->LookAt(targetPosition);
    t->SetPosition(
        Engine::Vector3::MoveTowards(at, targetPosition, moveSpeed * speedMultiplier * Engine::Time::DeltaTime()));
}

void BQZPlayer::SetSpeedMultiplier(float setValue) {
    speedMultiplier = setValue;
    if (Engine::Animator* animator = animatorObject.Get()) animator->SetBool("IsFlying", setValue > 1.0f);
}

void BQZPlayer::Rescale(float targetScale) {
    // Two running coroutines would both write the scale, so the earlier one is stopped first.
    StopCoroutine(_scaling);
    _scaling = StartCoroutine(ScaleTo(targetScale));
}

Engine::Routine BQZPlayer::ScaleTo(float targetScale) {
    float elapsed = 0.0f;
    while (elapsed < kRescaleSeconds) {
        co_await Engine::NextFixedStep();
        const float step = Engine::Time::FixedDeltaTime();
        elapsed += step;
        // All three axes take the x value.
        const float s = GetTransform()->LocalScale().x;
        // Closes five times step of the gap: from 1 toward 2 with a step of 0.02, next is 1 + 0.02
        // * -1 * -5 = 1.1.
        const float next = s + step * (s - targetScale) * -5.0f;
        GetTransform()->SetLocalScale({next, next, next});
    }
    // The steps only approach the target, so the exact value is set at the end.
    GetTransform()->SetLocalScale({targetScale, targetScale, targetScale});
}

void BQZPlayer::Die() {
    if (isImmortal || isDead) {
        Engine::Log::Error(
            UtilityTool::StringUtility::Format("BQZPlayer.Die:isImmortal: {0}, isDead: {1}", isImmortal, isDead));
        return;
    }
    // Set before GameOver, so a second Die in the meantime is turned back above.
    isDead = true;
    if (Engine::GameObject* controller = Engine::GameObject::FindWithTag("GameController")) {
        if (auto* game = controller->GetComponent<BQZGameController>()) game->GameOver();
    }
    if (const Engine::GameObject* effect = deathEffect.Get()) {
        Engine::Instantiate(*effect, GetTransform()->Position(), GetTransform()->Rotation())->SetActive(true);
    }
    Engine::Destroy(GetGameObject());
}

}  // namespace BrimsettGame
