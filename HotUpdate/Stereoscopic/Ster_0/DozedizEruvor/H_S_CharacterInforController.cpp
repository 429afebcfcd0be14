/*
 * Holds one character's look, price and saved state, and turns its model. The unlock flag is read
 * from the preferences each time, so a list entry and its carousel copy agree on it. Awake
 * remembers the material colours before the first tint, and later tints start from those same
 * colours. Spinning and turning back are coroutines on the object, with ResetRotation ending the
 * first before it starts the second.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterInforController.h"

#include "Engine/Core/Math/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"

#include <cmath>

namespace {
std::string Key(const std::string& name) {
    return "H_S_" + name;
}
}  // namespace

std::shared_ptr<Engine::Mesh> H_S_CharacterInforController::SkaterMesh() const {
    return skaterMeshFilter ? skaterMeshFilter->SharedMesh() : nullptr;
}

std::shared_ptr<Engine::Mesh> H_S_CharacterInforController::SkateboardMesh() const {
    return skateboardMeshFilter ? skateboardMeshFilter->SharedMesh() : nullptr;
}

std::shared_ptr<Engine::Material> H_S_CharacterInforController::CharacterMaterial() const {
    return skaterMeshRenderer ? skaterMeshRenderer->SharedMaterial() : nullptr;
}

bool H_S_CharacterInforController::IsUnlocked() const {
    return Engine::Prefs::GetInt(Key(characterName), 0) == 1;
}

void H_S_CharacterInforController::DressAsSelected(Engine::MeshFilter* skater, Engine::MeshRenderer* skaterRenderer,
                                                   Engine::MeshFilter* board, Engine::MeshRenderer* boardRenderer) {
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    const H_S_CharacterContainer* characters = hub ? hub->CharacterContainer() : nullptr;
    // An empty list is turned away first, because no index, clamped or not, would be valid in it.
    if (!characters || characters->CharacterInforControllers().empty()) return;
    const H_S_CharacterInforController* c =
        characters->CharacterInforControllers()[static_cast<size_t>(characters->SelectedCharacterIndex())].Get();
    if (!c) return;
    if (skater) skater->SetSharedMesh(c->SkaterMesh());
    if (board) board->SetSharedMesh(c->SkateboardMesh());
    if (skaterRenderer) skaterRenderer->SetSharedMaterial(c->CharacterMaterial());
    // The board gets the rider's material too: CharacterMaterial reads only the rider's renderer.
    if (boardRenderer) boardRenderer->SetSharedMaterial(c->CharacterMaterial());
}

void H_S_CharacterInforController::Awake() {
    // This comes before the tint below, which reads the flag back through IsUnlocked; a free
    // character is therefore shown unlocked from its first appearance.
    if (characterPrice == 0) Engine::Prefs::SetInt(Key(characterName), 1);
    // A copy's renderers still share the template's materials here: their colours are the character's own.
    const Engine::MeshRenderer* renderers[] = {skaterMeshRenderer.Get(), skateboardMeshRenderer.Get()};
    // A part without a renderer or material keeps white as its own colour.
    for (size_t i = 0; i < 2; ++i) {
        if (renderers[i] && renderers[i]->SharedMaterial()) _ownColors[i] = renderers[i]->SharedMaterial()->Color();
    }
    Tint(IsUnlocked() ? unlockedColor : lockedColor);
}

void H_S_CharacterInforController::OnCloned(const Engine::CloneMap& map) {
    // Points the copied handles at the copy's own parts; otherwise tinting a copy would recolour
    // the template's renderers.
    skaterMeshFilter = map.Remap(skaterMeshFilter);
    skateboardMeshFilter = map.Remap(skateboardMeshFilter);
    skaterMeshRenderer = map.Remap(skaterMeshRenderer);
    skateboardMeshRenderer = map.Remap(skateboardMeshRenderer);
}

void H_S_CharacterInforController::Tint(Engine::Color color) {
    Engine::MeshRenderer* renderers[] = {skaterMeshRenderer.Get(), skateboardMeshRenderer.Get()};
    for (size_t i = 0; i < 2; ++i) {
        // The tint multiplies the remembered colour, not the current one, so black can be undone:
        // a channel of 0.8 becomes 0 when locked and 0.8 again when unlocked.
        const Engine::Color own = _ownColors[i];
        if (renderers[i] && renderers[i]->SharedMaterial()) {
            renderers[i]->GetMaterial()->SetColor({own.r * color.r, own.g * color.g, own.b * color.b, own.a * color.a});
        }
    }
}

void H_S_CharacterInforController::Unlock() {
    Engine::Prefs::SetInt(Key(characterName), 1);
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    if (H_S_SoundManager* sound = hub ? hub->SoundManager() : nullptr) sound->PlaySound(sound->Unlock());
    if (H_S_RewardCoinManager* counts = hub ? hub->RewardCoinManager() : nullptr) {
        counts->RemoveTotalCoins(characterPrice, 0.15f);
    }
    Tint(unlockedColor);
}

void H_S_CharacterInforController::RotateThisCharacter(float speed) {
    // The carousel tests this flag before it starts a spin, since two spin routines on one
    // character would add their speeds.
    _spinning = true;
    StartCoroutine(CRSpin(speed));
}

Engine::Routine H_S_CharacterInforController::CRSpin(float speed) {
    // The loop has no end of its own; ResetRotation stops it from outside.
    for (;;) {
        co_await Engine::NextFrame();
        GetTransform()->Rotate(Engine::Vector3{0.0f, 1.0f, 0.0f}, speed * Engine::Time::DeltaTime(),
                               Engine::Space::World);
    }
}

void H_S_CharacterInforController::ResetRotation(float speed) {
    // This stops every routine on the object, including an earlier turn back and any fade or
    // delayed scene change started through the base class.
    StopAllCoroutines();
    _spinning = false;
    StartCoroutine(CRTurnBack(speed));
}

Engine::Routine H_S_CharacterInforController::CRTurnBack(float speed) {
    const Engine::Vector3 s = GetTransform()->EulerAngles();
    // A heading of 90 degrees at a speed of 180 takes 0.5 s. A speed of 0 or less gives no time,
    // and the loop then sets the angles to zero in its first pass.
    const float time = speed > 0.0f ? std::abs(s.y) / speed : 0.0f;
    float t = 0.0f;
    for (;;) {
        const float f = time > 0.0f ? Engine::Mathf::Clamp01(t / time) : 1.0f;
        // All three angles shrink together from their starting values. They are set before the
        // exit test, so the last pass leaves exactly zero.
        GetTransform()->SetEulerAngles(s * (1.0f - f));
        if (f >= 1.0f) break;
        co_await Engine::NextFrame();
        t += Engine::Time::DeltaTime();
    }
}

void H_S_CharacterInforController::MoveByVector(Engine::Vector3 dir) {
    GetTransform()->SetPosition(GetTransform()->Position() + dir);
}
