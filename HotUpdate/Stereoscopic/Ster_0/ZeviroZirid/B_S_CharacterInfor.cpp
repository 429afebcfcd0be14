/*
 * Holds one skin's unlock state, colours and turning. Prefs is the source of truth for the unlock:
 * Awake and Unlock write the flag, IsUnlocked reads it, and Tint shows the result on the three
 * renderers. The spin and the turn back are separate routines writing the same Euler angles, so
 * the carousel stops one before the other begins.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterInfor.h"

#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EasyType.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"

#include <algorithm>

void B_S_CharacterInfor::Awake() {
    // A price of 0 writes the flag before the tint is chosen, so a free skin passes the same
    // IsUnlocked test as a bought one.
    if (characterPrice == 0) Engine::Prefs::SetInt(characterName, 1);
    Tint(IsUnlocked() ? unlockedColor : lockedColor);
}

void B_S_CharacterInfor::OnCloned(const Engine::CloneMap& map) {
    for (auto* h : {&headMeshFilter, &bodyMeshFilter, &tailMeshFilter}) *h = map.Remap(*h);
    for (auto* h : {&headRenderer, &bodyRenderer, &tailRenderer}) *h = map.Remap(*h);
}

bool B_S_CharacterInfor::IsUnlocked() const {
    // A skin with no stored flag reads as 0 and counts as locked.
    return Engine::Prefs::GetInt(characterName, 0) == 1;
}

std::shared_ptr<Engine::Mesh> B_S_CharacterInfor::HeadMesh() const {
    const Engine::MeshFilter* f = headMeshFilter.Get();
    return f ? f->SharedMesh() : nullptr;
}

std::shared_ptr<Engine::Mesh> B_S_CharacterInfor::BodyMesh() const {
    const Engine::MeshFilter* f = bodyMeshFilter.Get();
    return f ? f->SharedMesh() : nullptr;
}

std::shared_ptr<Engine::Material> B_S_CharacterInfor::Material() const {
    const Engine::MeshRenderer* r = headRenderer.Get();
    return r ? r->SharedMaterial() : nullptr;
}

// The caller must check first that the skin is still locked and the total covers its price, as
// UnlockBtn does. This method takes the price without testing either.
void B_S_CharacterInfor::Unlock() {
    Engine::Prefs::SetInt(characterName, 1);
    if (B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get()) {
        if (B_S_SoundManager* sound = hub->SoundManager()) sound->PlayOneSound(sound->unlock);
        if (B_S_CoinManager* coins = hub->CoinManager()) coins->RemoveTotalCoins(characterPrice);
    }
    Tint(unlockedColor);
}

void B_S_CharacterInfor::Tint(Engine::Color color) {
    for (const auto* h : {&headRenderer, &bodyRenderer, &tailRenderer}) {
        if (Engine::MeshRenderer* r = h->Get()) r->GetMaterial()->SetColor(color);
    }
}

void B_S_CharacterInfor::RotateThisObject(float speed) {
    // The handle is kept because CRSpin has no end of its own and StopRotateAndResetObject needs
    // it.
    CRRotatingObject = StartCoroutine(CRSpin(speed));
}

void B_S_CharacterInfor::StopRotateAndResetObject() {
    // The spin has to stop first, or both routines would write the angles in the same frames.
    StopCoroutine(CRRotatingObject);
    const float y = GetTransform()->EulerAngles().y;
    // A yaw of 90 gives a turn of 0.5 s and 270 gives 1.5 s. At 0 the loop in CRTurnBack does not
    // run.
    StartCoroutine(CRTurnBack(y / 180.0f));
}

Engine::Routine B_S_CharacterInfor::CRSpin(float speed) {
    for (;;) {
        Engine::Vector3 e = GetTransform()->EulerAngles();
        e.y += speed * Engine::Time::DeltaTime();
        GetTransform()->SetEulerAngles(e);
        co_await Engine::NextFrame();
    }
}

Engine::Routine B_S_CharacterInfor::CRTurnBack(float time) {
    const Engine::Vector3 start = GetTransform()->EulerAngles();
    float elapsed = 0.0f;
    while (elapsed < time) {
        elapsed += Engine::Time::DeltaTime();
        const float w =
            Engine::Mathf::Clamp01(B_S_EasyType::MatchedLerpType(B_S_LerpType::EaseInOutQuart, elapsed / time));
        // All three angles shrink together from the start values, so a yaw of 90 stands at 67.5
        // when w is 0.25. Clamping w makes the last step exactly zero.
        GetTransform()->SetEulerAngles(start * (1.0f - w));
        co_await Engine::NextFrame();
    }
}
