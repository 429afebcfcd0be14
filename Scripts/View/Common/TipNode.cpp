/*
 * Marks a page indicator as current or not by scaling one of its two pictures up and the other
 * down, and hands taps on to the carousel. Selected and Unselected mirror each other: both first
 * stop the scale tweens running on the pair, then grow one picture and shrink the other, which is
 * deactivated when its shrink completes. The carousel sets the duration, with a default when there
 * is none.
 */
#include "Scripts/View/Common/TipNode.h"

#include "Engine/Core/Math/Vector3.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Scripts/View/Common/ImageSwiper.h"

namespace {

// Bounds a squared length, so a scale less than 1e-5 away from one counts as full size.
constexpr float kScaleEpsilon = 1e-10f;

Engine::Transform* TransformOf(const Engine::Handle<Engine::GameObject>& object) {
    Engine::GameObject* go = object.Get();
    return go ? go->GetTransform() : nullptr;
}

bool IsUnitScale(const Engine::Transform* t) {
    return (t->LocalScale() - Engine::Vector3::one).SqrMagnitude() < kScaleEpsilon;
}

void ShrinkAndHide(const Engine::Handle<Engine::GameObject>& object, float seconds) {
    Engine::Transform* t = TransformOf(object);
    if (!t) return;
    Engine::DOScale(t, Engine::Vector3::zero, seconds).OnComplete([object] {
        if (Engine::GameObject* go = object.Get()) go->SetActive(false);
    });
}

void ShowAtFullSize(const Engine::Handle<Engine::GameObject>& object, float seconds) {
    Engine::Transform* t = TransformOf(object);
    if (!t) return;
    // Activated before the tween so that the growth is visible; it starts from whatever scale an
    // interrupted shrink left.
    object->SetActive(true);
    if (!IsUnitScale(t)) Engine::DOScale(t, Engine::Vector3::one, seconds);
}

// Must run before each change of state: a shrink left over from the previous one would otherwise
// complete later and deactivate the picture that has just been shown.
void StopScaleTweens(const Engine::Handle<Engine::GameObject>& a, const Engine::Handle<Engine::GameObject>& b) {
    if (Engine::Transform* t = TransformOf(a)) Engine::DOKill(t);
    if (Engine::Transform* t = TransformOf(b)) Engine::DOKill(t);
}

}  // namespace

void TipNode::Awake() {
    // A non-zero id means the listener is already in place; a second one would make each tap count
    // twice.
    if (_clickListener != 0) return;
    if (auto* button = GetComponent<Engine::Button>()) {
        const Engine::Handle<TipNode> self(this);
        _clickListener = button->OnClick.Add([self] {
            if (TipNode* tip = self.Get()) tip->Click();
        });
    }
}

void TipNode::OnCloned(const Engine::CloneMap& map) {
    selImg = map.Remap(selImg);
    unselImg = map.Remap(unselImg);
    refItem = map.Remap(refItem);
    imageSwiper = map.Remap(imageSwiper);
    if (_clickListener != 0) {
        if (auto* button = GetComponent<Engine::Button>()) button->OnClick.Remove(_clickListener);
        // Zero lets the copy's Awake pass its guard and add a listener bound to the copy.
        _clickListener = 0;
    }
    // Awake has not run for the copy yet (it runs when the copy first becomes active) and hooks up its own button.
}

void TipNode::Click() {
    if (ImageSwiper* swiper = imageSwiper.Get()) swiper->ClickTips(refItem.Get());
}

float TipNode::TweenSeconds() const {
    const ImageSwiper* swiper = imageSwiper.Get();
    return swiper ? swiper->swipeTime : DefaultTweenSeconds;
}

void TipNode::Selected() {
    const float seconds = TweenSeconds();
    StopScaleTweens(selImg, unselImg);
    ShowAtFullSize(selImg, seconds);
    ShrinkAndHide(unselImg, seconds);
}

void TipNode::Unselected() {
    const float seconds = TweenSeconds();
    StopScaleTweens(selImg, unselImg);
    ShrinkAndHide(selImg, seconds);
    ShowAtFullSize(unselImg, seconds);
}
