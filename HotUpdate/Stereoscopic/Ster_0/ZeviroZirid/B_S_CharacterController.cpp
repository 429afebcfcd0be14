/*
 * Builds and runs the skin carousel. Start copies the container's skins into a row, and
 * MoveAllSkins then shifts it one place at a time. Each move starts parallel routines: a slide for
 * every skin, a shrink for the old one and a growth for the new one. CRWaitAndReady outlasts them,
 * then frees isMoving, starts the spin and passes the current skin to the view. isMoving begins
 * true, so no slide is taken until the first growth is over.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerIndex.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterInfor.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EasyType.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"

namespace {
float Eased(float elapsed, float time) {
    // The last frame usually overshoots time, so the clamp makes the movement end exactly on its
    // target. The callers reach this only inside a loop that needs a positive time.
    return Engine::Mathf::Clamp01(B_S_EasyType::MatchedLerpType(B_S_LerpType::EaseInOutQuart, elapsed / time));
}
}  // namespace

B_S_CharacterInfor* B_S_CharacterController::Current() const {
    // This also covers the empty list, where the default index 0 names nothing.
    if (currentCharacterIndex < 0 || static_cast<size_t>(currentCharacterIndex) >= listCharacterInfor.size()) {
        return nullptr;
    }
    return listCharacterInfor[static_cast<size_t>(currentCharacterIndex)].Get();
}

void B_S_CharacterController::Start() {
    if (B_S_ViewManager* views = B_S_ViewManager::Instance.Get()) {
        views->OnLoadingSceneDone(Engine::Runtime::Current()->ActiveSceneName());
    }
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    const B_S_CharacterContainer* skins = hub ? hub->CharacterContainer() : nullptr;
    // Leaving here keeps the list empty and isMoving true, so MoveAllSkins does nothing.
    if (!skins || skins->CharacterInfors().empty()) return;
    const auto& list = skins->CharacterInfors();
    const int c =
        Felmoor::RunnerIndex::Clamp(Engine::Prefs::GetInt(B_S_CharacterContainer::kCurrentSkinKey, 0), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const B_S_CharacterInfor* original = list[i].Get();
        if (!original) continue;
        // The row works on copies, so sliding, scaling and spinning do not move the container's
        // own skins.
        B_S_CharacterInfor* copy = Engine::Instantiate(*original);
        copy->GetTransform()->SetParent(nullptr, false);
        copy->GetGameObject()->SetActive(true);
        // The position in the container's list, which the view later stores as the selected index.
        copy->SequenceNumber = static_cast<int>(i);
        copy->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        // The selected skin lands at the origin. With c = 2 and a spacing of 10, skins 0 to 3
        // stand at z -20, -10, 0 and 10.
        copy->GetTransform()->SetPositionAndRotation(
            {0.0f, 0.0f, characterSpace * static_cast<float>(static_cast<int>(i) - c)}, Engine::Quaternion::identity);
        listCharacterInfor.emplace_back(copy);
    }
    currentCharacterIndex = c;
    StartCoroutine(CRScale(Engine::Handle<B_S_CharacterInfor>(Current()), maxCharacterScale));
    StartCoroutine(CRWaitAndReady());
}

void B_S_CharacterController::MoveAllSkins(Engine::Vector3 direction) {
    const int last = static_cast<int>(listCharacterInfor.size()) - 1;
    const bool back = direction.z < 0.0f;
    // Moving back raises the index and moving forward lowers it, so each direction has its own end
    // to test.
    if (isMoving || (back && currentCharacterIndex >= last) || (!back && currentCharacterIndex <= 0)) return;
    isMoving = true;
    // Direction has length 1, so each skin travels one spacing. Going back with a spacing of 10,
    // the skin at z 10 arrives at 0, matching the index raised below.
    for (const auto& skin : listCharacterInfor) StartCoroutine(CRSlide(skin, direction * characterSpace));
    if (B_S_CharacterInfor* now = Current()) {
        now->StopRotateAndResetObject();
        StartCoroutine(CRScale(Engine::Handle<B_S_CharacterInfor>(now), 1.0f));
    }
    // Changed between the two scalings because Current() reads it: before this line it names the
    // skin to shrink, after it the one to enlarge.
    currentCharacterIndex += back ? 1 : -1;
    StartCoroutine(CRScale(Engine::Handle<B_S_CharacterInfor>(Current()), maxCharacterScale));
    StartCoroutine(CRWaitAndReady());
}

Engine::Routine B_S_CharacterController::CRWaitAndReady() {
    // The extra 0.1 s lets slides and scalings finish before another move is accepted. A slide
    // begun earlier would take a half-way position as its start and leave the row off its spacing.
    co_await Engine::Seconds(movingTime + 0.1f);
    isMoving = false;
    B_S_CharacterInfor* now = Current();
    if (now) now->RotateThisObject(rotatingSpeed);
    const B_S_ViewManager* views = B_S_ViewManager::Instance.Get();
    if (B_S_CharacterViewController* view = views ? views->CharacterViewController() : nullptr; view && now) {
        view->UpdateUI(now);
    }
}

Engine::Routine B_S_CharacterController::CRSlide(Engine::Handle<B_S_CharacterInfor> skin, Engine::Vector3 by) {
    if (!skin) co_return;
    const Engine::Vector3 start = skin->GetTransform()->Position();
    float elapsed = 0.0f;
    while (elapsed < movingTime) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
        // Checked again after each wait, since the skin may have been destroyed while the routine
        // was suspended.
        if (!skin) co_return;
        // Computed from the fixed start and not added frame by frame, so rounding does not build
        // up.
        skin->GetTransform()->SetPosition(start + by * Eased(elapsed, movingTime));
    }
}

Engine::Routine B_S_CharacterController::CRScale(Engine::Handle<B_S_CharacterInfor> skin, float to) {
    if (!skin) co_return;
    const Engine::Vector3 start = skin->GetTransform()->LocalScale();
    const Engine::Vector3 end{to, to, to};
    float elapsed = 0.0f;
    while (elapsed < movingTime) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
        if (!skin) co_return;
        // Going from 1 to 2, an eased value of 0.5 gives a scale of 1.5.
        skin->GetTransform()->SetLocalScale(start + (end - start) * Eased(elapsed, movingTime));
    }
}
