/*
 * Drives a collectable coin through its placements. OnEnable finds the collider and renderer if
 * needed, restores the size and starts two routines, one that switches both components on a frame
 * later and one that pulses the size. A touch by the player pays out and switches both components
 * off again. The collider's enabled state therefore doubles as the mark that the coin has not been
 * taken yet.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSoundManager.h"

#include <algorithm>

namespace {

using TarnwickGames::VovIradaServicesManager;
using TarnwickGames::VovIradaSoundManager;

}  // namespace

// Points a copy's handles at its own parts, so that taking one coin does not switch off another's
// collider or renderer.
void VovIradaCoinController::OnCloned(const Engine::CloneMap& map) {
    meshCollider = map.Remap(meshCollider);
    meshRender = map.Remap(meshRender);
}

Engine::Transform* VovIradaCoinController::Pulsed() const {
    const Engine::MeshRenderer* renderer = meshRender.Get();
    return renderer ? renderer->GetTransform() : GetTransform();
}

void VovIradaCoinController::OnEnable() {
    // Handles set beforehand are kept; the search runs only for one that is empty or whose target
    // is gone.
    if (!meshCollider.Alive()) {
        meshCollider = Engine::Handle<Engine::Collider>(GetGameObject()->GetComponent<Engine::Collider>());
    }
    if (!meshRender.Alive()) {
        meshRender =
            Engine::Handle<Engine::MeshRenderer>(GetGameObject()->GetComponentInChildren<Engine::MeshRenderer>(true));
    }
    // Recorded once, before the first pulse. A later enabling could find the scale in mid-pulse
    // and would take that for the base.
    if (!_hasBase) {
        _baseScale = Pulsed()->LocalScale();
        _hasBase = true;
    }
    Pulsed()->SetLocalScale(_baseScale);
    StartCoroutine(ShowNextFrame());
    StartCoroutine(Pulse());
}

Engine::Routine VovIradaCoinController::ShowNextFrame() {
    co_await Engine::NextFrame();
    if (Engine::Collider* collider = meshCollider.Get()) collider->SetEnabled(true);
    if (Engine::MeshRenderer* renderer = meshRender.Get()) renderer->SetEnabled(true);
}

Engine::Routine VovIradaCoinController::Pulse() {
    const auto shown = [this] {
        const Engine::MeshRenderer* renderer = meshRender.Get();
        return renderer && renderer->Enabled();
    };
    while (shown()) {
        Engine::Transform* pulsed = Pulsed();
        // Each cycle grows from the size read here and returns to it: a scale of 2 goes to 2.4 in
        // half a second and back to 2 in the next. The renderer is tested only between cycles, so
        // a coin taken in mid-pulse finishes the cycle unseen.
        const Engine::Vector3 s = pulsed->LocalScale();
        for (const float to : {kPulseScale, 1.0f}) {
            const Engine::Vector3 from = pulsed->LocalScale();
            float t = 0.0f;
            while (t < kPulseHalfSeconds) {
                t += Engine::Time::DeltaTime();
                // Clamping ends each half on its target even when the last frame runs past it;
                // otherwise the error would carry into the next cycle's starting size.
                pulsed->SetLocalScale(
                    Engine::Vector3::Lerp(from, s * to, std::clamp(t / kPulseHalfSeconds, 0.0f, 1.0f)));
                co_await Engine::NextFrame();
            }
        }
    }
}

void VovIradaCoinController::OnTriggerEnter(Engine::Collider& other) {
    Engine::Collider* collider = meshCollider.Get();
    // A touch reported after the pickup in the same step finds the collider already off.
    if (!other.GetGameObject()->CompareTag("Player") || (collider && !collider->Enabled())) return;
    VovIradaSoundManager::Play(&VovIradaSoundManager::coin);
    if (auto* coins = VovIradaServicesManager::Coins()) coins->AddCoins(1);
    // Only the components go off and the object stays active, so this component's routines are not
    // cut short by the pickup.
    if (collider) collider->SetEnabled(false);
    if (Engine::MeshRenderer* renderer = meshRender.Get()) renderer->SetEnabled(false);
    if (VovIradaGameManager* game = VovIradaGameManager::Instance.Get())
        game->CreateCoinExplode(GetTransform()->Position());
}
