/*
 * Lays out a row of character copies that can be dragged, and keeps one of them current. Start
 * builds the row and hands the front copy to the view. After that Update turns the pointer into a
 * drag, which shifts the row through MoveAll, or a release, which picks the nearest copy and
 * starts CRSnap. While the snap runs, _isSnaping makes Update return at once, so input and snap
 * never move the row together. The scroll is not stored anywhere: nearest, scale and snap distance
 * are all worked out from the copies' z.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterInforController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewManager.h"

#include <cmath>

namespace {
H_S_CharacterViewController* View() {
    const H_S_ViewManager* views = H_S_ViewManager::Instance.Get();
    // The result is also null when the registered view is of another type, so callers test it.
    return views ? dynamic_cast<H_S_CharacterViewController*>(views->CharacterViewController()) : nullptr;
}

Engine::Vector2 Pointer() {
    const Engine::Vector3 p = Engine::Input::MousePosition();
    return {p.x, p.y};
}
}  // namespace

float H_S_CharacterManager::ScaleAt(float d) const {
    const float half = characterSpace / 2.0f;
    // With a spacing of 20 and a scale of 1.5, a distance of 0 gives 1.5, 5 gives 1.25, and 10 or
    // more gives 1. A spacing of 0 returns here too and never reaches the division.
    if (d >= half) return 1.0f;
    return 1.0f + (characterScale - 1.0f) * Engine::Mathf::Clamp01(1.0f - d / half);
}

H_S_CharacterInforController* H_S_CharacterManager::Nearest() const {
    H_S_CharacterInforController* best = nullptr;
    float bestZ = 0.0f;
    for (const auto& h : listCharacterInforController) {
        H_S_CharacterInforController* c = h.Get();
        if (!c) continue;
        const float z = c->GetTransform()->Position().z;
        // The tie rule makes the result independent of list order: of copies at -10 and 10, the
        // one at -10 wins whichever comes first.
        if (!best || std::abs(z) < std::abs(bestZ) || (std::abs(z) == std::abs(bestZ) && z < bestZ)) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

void H_S_CharacterManager::Start() {
    if (H_S_ViewManager* views = H_S_ViewManager::Instance.Get()) views->OnShowView(H_S_ViewType::CHARACTER_VIEW);
    H_S_GroundTemplateConfiguration::LineRoads(groundTemplateConfigurations, H_S_IngameManager::EnvironmentType,
                                               roadsTrans.Get());
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    const H_S_CharacterContainer* characters = hub ? hub->CharacterContainer() : nullptr;
    if (!characters || characters->CharacterInforControllers().empty()) return;
    const auto& list = characters->CharacterInforControllers();
    currentCharacterIndex = characters->SelectedCharacterIndex();
    for (size_t i = 0; i < list.size(); ++i) {
        const H_S_CharacterInforController* original = list[i].Get();
        if (!original) continue;
        H_S_CharacterInforController* copy = Engine::Instantiate(*original);
        copy->GetGameObject()->SetActive(true);
        copy->SetSequenceNumber(static_cast<int>(i));
        copy->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        // Subtracting the selected index puts that copy at 0: with index 2 and spacing 20, copies
        // 0 to 3 stand at -40, -20, 0 and 20. The loop index is cast to int first, because an
        // unsigned difference would wrap for the copies before the selected one.
        copy->GetTransform()->SetPositionAndRotation(
            {0.0f, 0.0f, characterSpace * static_cast<float>(static_cast<int>(i) - currentCharacterIndex)},
            Engine::Quaternion::identity);
        listCharacterInforController.emplace_back(copy);
    }
    // A list entry left empty in the scene makes no copy: the front one is found by its place in the list.
    H_S_CharacterInforController* front = nullptr;
    for (const auto& h : listCharacterInforController) {
        if (h && h->SequenceNumber == currentCharacterIndex) front = h.Get();
    }
    currentCharacterController = Engine::Handle<H_S_CharacterInforController>(front);
    // The selected entry may itself be the empty one. Nothing is then enlarged or shown here, and
    // a later release can still pick a character through Nearest.
    if (!front) return;
    front->GetTransform()->SetLocalScale({characterScale, characterScale, characterScale});
    front->RotateThisCharacter(characterRotatingSpeed);
    if (H_S_CharacterViewController* view = View()) view->UpdateCharacterInfor(front);
}

void H_S_CharacterManager::MoveAll(float dz) {
    for (const auto& h : listCharacterInforController) {
        H_S_CharacterInforController* c = h.Get();
        if (!c) continue;
        c->MoveByVector({0.0f, 0.0f, dz});
        // The scale is taken after the move, so size and place agree in every frame.
        const float s = ScaleAt(std::abs(c->GetTransform()->Position().z));
        c->GetTransform()->SetLocalScale({s, s, s});
    }
}

void H_S_CharacterManager::Update() {
    if (_isSnaping) return;
    const float now = Engine::Time::GameTime();
    if (Engine::Input::GetMouseButtonDown(0)) {
        const Engine::EventSystem* events = Engine::EventSystem::Current();
        // The answer is kept until the next press, so a gesture begun with a UI object selected
        // neither drags the row nor snaps it on release.
        _isClickedOnButton = events && events->CurrentSelectedGameObject();
        _firstTouchPos = Pointer();
        _firstTouchTime = now;
    } else if (Engine::Input::GetMouseButton(0) && !_isClickedOnButton) {
        const Engine::Vector2 p = Pointer();
        const float a = _firstTouchPos.x - p.x;
        const float elapsed = now - _firstTouchTime;
        // A frame without elapsed time has no pointer speed: it is skipped rather than moving the row infinitely far.
        if (std::abs(a) > swipeThresholdX && elapsed > 0.0f) {
            // A pointer move of 30 in 0.1 s gives 30 here, which the default factor of 0.25 turns
            // into 7.5 units a second. A move towards smaller x shifts the row towards -z.
            const float g = std::abs(a) / elapsed / 10.0f;
            MoveAll((a < 0.0f ? 1.0f : -1.0f) * scrollSpeedFactor * g * Engine::Time::DeltaTime());
            // Measuring starts afresh only after a step is applied. Below the threshold the old
            // start and time stay, so a slow drag adds up until it counts.
            _firstTouchPos = p;
            _firstTouchTime = now;
        }
    } else if (Engine::Input::GetMouseButtonUp(0) && !_isClickedOnButton) {
        const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
        if (H_S_SoundManager* sound = hub ? hub->SoundManager() : nullptr) sound->PlaySound(sound->Tick());
        H_S_CharacterInforController* chosen = Nearest();
        if (!chosen) return;
        // Set before the routine starts, because the routine clears it at its end; set afterwards,
        // a snap that finished at once would leave input locked.
        _isSnaping = true;
        if (chosen != currentCharacterController.Get()) {
            if (H_S_CharacterInforController* old = currentCharacterController.Get()) {
                old->ResetRotation(characterResetRotationSpeed);
            }
            currentCharacterController = Engine::Handle<H_S_CharacterInforController>(chosen);
            if (H_S_CharacterViewController* view = View()) view->UpdateCharacterInfor(chosen);
        }
        // The negated z is the shift that brings the chosen copy to 0: from -6 the whole row moves
        // by +6.
        StartCoroutine(CRSnap(-chosen->GetTransform()->Position().z));
    }
}

Engine::Routine H_S_CharacterManager::CRSnap(float distance) {
    const float total = std::abs(distance);
    // Any distance takes the same time: 6 units in 0.3 s means 20 a second. With a time of 0 or
    // less, the speed equals the distance and the snap lasts one second.
    const float speed = snapingCharacterTime > 0.0f ? total / snapingCharacterTime : total;
    float moved = 0.0f;
    while (moved < total) {
        co_await Engine::NextFrame();
        // The last step is cut to what is left, so a long frame cannot carry the chosen character
        // past the front.
        const float step = std::min(speed * Engine::Time::DeltaTime(), total - moved);
        MoveAll(distance < 0.0f ? -step : step);
        moved += step;
    }
    // A character that stayed current was not reset and still spins; only a newly chosen one needs
    // a spin started.
    if (H_S_CharacterInforController* front = currentCharacterController.Get(); front && !front->IsSpinning()) {
        front->RotateThisCharacter(characterRotatingSpeed);
    }
    _isSnaping = false;
}

void H_S_CharacterManager::PlayConfettiEffects() {
    for (const auto& h : confettiEffects) {
        if (Engine::ParticleSystem* p = h.Get()) {
            // Each system is stopped before it is played, so a call during an earlier burst starts
            // it over.
            p->Stop(true);
            p->Play();
        }
    }
}
