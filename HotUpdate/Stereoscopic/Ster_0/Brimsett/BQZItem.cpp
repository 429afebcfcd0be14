/*
 * Takes a pick-up from its appearance to its removal. Start finds the sound source by tag and
 * launches Appear, which plays the clips over time. OnTriggerEnter works independently of that and
 * checks only isPickedUp and the tag, so an item can be taken while it is still appearing.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZItem.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZTouch.h"

namespace BrimsettGame {

void BQZItem::OnCloned(const Engine::CloneMap& map) {
    animator = map.Remap(animator);
}

void BQZItem::Start() {
    GameController = Engine::Handle<Engine::GameObject>(Engine::GameObject::FindWithTag("GameController"));
    if (const Engine::GameObject* source = Engine::GameObject::FindWithTag(soundSourceTag)) {
        soundSource = Engine::Handle<Engine::AudioSource>(source->GetComponent<Engine::AudioSource>());
    }
    StartCoroutine(Appear());
}

Engine::Routine BQZItem::Appear() {
    if (spawnAnimation) {
        if (Engine::Animator* a = animator.Get()) a->Play(spawnAnimation->Name());
        // The wait is the clip's own length, so the idle clip does not cut the spawn animation
        // short.
        co_await Engine::Seconds(spawnAnimation->Length());
        isSpawning = false;
    }
    if (idleAnimation) {
        if (Engine::Animator* a = animator.Get()) a->Play(idleAnimation->Name());
    }
}

void BQZItem::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject* toucher = other.GetGameObject();
    if (isPickedUp || !toucher->CompareTag(touchTargetTag)) return;
    // Set before the touch functions run, so the item counts once even if removeOnPickup is false
    // and it stays in the scene.
    isPickedUp = true;
    BQZTouch::Run(touchFunctions, *toucher, false);
    if (const Engine::GameObject* effect = pickupEffect.Get()) {
        Engine::Instantiate(*effect, GetTransform()->Position(), Engine::Quaternion::identity)->SetActive(true);
    }
    if (removeOnPickup) Engine::Destroy(GetGameObject());
    // Played on the tagged object's source, so the sound does not depend on the item destroyed
    // above.
    if (Engine::AudioSource* source = soundSource.Get(); source && soundPickup) source->PlayOneShot(soundPickup);
}

}  // namespace BrimsettGame
