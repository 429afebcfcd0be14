/*
 * Runs the knife's chop, switching its animator on for a tap and off at the clip's closing event.
 */
#include "HotUpdate/Disinhibition/FruitCutting/CFFKnife.h"

#include "Engine/Animation/Animator.h"

void CFFKnife::Swing() {
    Engine::Animator* animator = Knife.Get();
    if (!animator) return;
    animator->SetEnabled(true);
    // Time 0 restarts the chop when a tap comes in mid-swing.
    animator->Play(kChop, -1, 0.0f);
}

void CFFKnife::CloseAnimator() {
    if (Engine::Animator* animator = Knife.Get()) animator->SetEnabled(false);
}

bool CFFKnife::OnAnimationEvent(const std::string& name, const Engine::AnimationEventArgs&) {
    if (name != "CloseAnimator") return false;
    CloseAnimator();
    return true;
}
