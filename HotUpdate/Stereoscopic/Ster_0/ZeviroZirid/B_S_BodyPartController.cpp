/*
 * Controls how one segment looks. Visibility callbacks switch its shadows and bring its shield
 * into line with the snake, while Scale runs a timed swell on the segment's own transform.
 * ReserveSwells prepares coroutine room for the same CRScale routine that Scale starts.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BodyPartController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayerController.h"

#include <algorithm>

void B_S_BodyPartController::OnCloned(const Engine::CloneMap& map) {
    meshRender = map.Remap(meshRender);
    shield = map.Remap(shield);
}

void B_S_BodyPartController::Shadows(bool on) {
    if (Engine::MeshRenderer* r = meshRender.Get()) {
        r->ShadowCastingMode = on ? Engine::ShadowCastingMode::On : Engine::ShadowCastingMode::Off;
        r->ReceiveShadows = on;
    }
}

void B_S_BodyPartController::OnBecameVisible() {
    Shadows(true);
    const B_S_PlayerController* snake = B_S_PlayerController::Instance.Get();
    // The shield is set again from the snake's current state each time the segment comes into
    // view. With no snake it is switched off.
    SetActiveShield(snake && snake->IsImmortal);
}

void B_S_BodyPartController::OnBecameInvisible() {
    Shadows(false);
}

void B_S_BodyPartController::SetActiveShield(bool active) {
    if (Engine::GameObject* s = shield.Get()) s->SetActive(active);
}

void B_S_BodyPartController::Scale(float upFactor, float scalingTime) {
    StartCoroutine(CRScale(upFactor, scalingTime));
}

void B_S_BodyPartController::ReserveSwells(size_t count) {
    // The arguments are neutral: with a time of 0 neither pass of CRScale enters its loop, so the
    // scale stays untouched.
    ReserveCoroutines(count, [this] { return CRScale(1.0f, 0.0f); });
}

Engine::Routine B_S_BodyPartController::CRScale(float upFactor, float scalingTime) {
    const Engine::Vector3 start = GetTransform()->LocalScale();
    const Engine::Vector3 big = start * upFactor;
    // The first pass grows, the second shrinks, each with its own clock. With upFactor 1.5 and
    // scalingTime 0.2, the scale is 1.25 times the start after 0.1 s, 1.5 times at the turn and
    // the start again at the end.
    for (const bool growing : {true, false}) {
        float elapsed = 0.0f;
        while (elapsed < scalingTime) {
            co_await Engine::NextFrame();
            elapsed += Engine::Time::DeltaTime();
            const float w = std::min(elapsed / scalingTime, 1.0f);
            GetTransform()->SetLocalScale(growing ? start + (big - start) * w : big + (start - big) * w);
        }
    }
}
