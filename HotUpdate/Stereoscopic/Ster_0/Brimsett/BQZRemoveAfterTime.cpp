/*
 * Waits in a coroutine, plays the optional clip, spawns the optional effect and then destroys the
 * object; Start first shortens the wait by the clip's length.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZRemoveAfterTime.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace BrimsettGame {

void BQZRemoveAfterTime::OnCloned(const Engine::CloneMap& map) {
    animator = map.Remap(animator);
}

void BQZRemoveAfterTime::Start() {
    // With 10 s and a 0.5 s clip, Remove waits 9.5 s and then 0.5 s more, 10 s in all.
    if (removeAnimation) removeAfterTime -= removeAnimation->Length();
    StartCoroutine(Remove());
}

Engine::Routine BQZRemoveAfterTime::Remove() {
    co_await Engine::Seconds(removeAfterTime);
    if (removeAnimation) {
        if (Engine::Animator* a = animator.Get()) a->Play(removeAnimation->Name());
        co_await Engine::Seconds(removeAnimation->Length());
    }
    if (const Engine::GameObject* effect = removeEffect.Get()) {
        Engine::Instantiate(*effect, GetTransform()->Position(), GetTransform()->Rotation())->SetActive(true);
    }
    Engine::Destroy(GetGameObject());
}

}  // namespace BrimsettGame
