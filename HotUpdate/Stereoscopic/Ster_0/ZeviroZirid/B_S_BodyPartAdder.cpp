/*
 * Turns one touch of the head into new segments and recycles the object. InitValues arms the adder
 * with its number, OnTriggerEnter adds that many segments through B_S_PlayerController, and
 * CRScaleDown plays the shrink and restores the object. isHitPlayer links these steps: the routine
 * leaves it set, so InitValues must run before each reuse or the adder ignores the head.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BodyPartAdder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Render/TextMesh.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"

#include <algorithm>
#include <string>

namespace {
constexpr float kShrinkTime = 0.15f;
}

void B_S_BodyPartAdder::OnCloned(const Engine::CloneMap& map) {
    textMesh = map.Remap(textMesh);
    meshCollider = map.Remap(meshCollider);
}

void B_S_BodyPartAdder::InitValues(int number) {
    bodyPartNumber = number;
    if (Engine::TextMesh* text = textMesh.Get()) text->Text = std::to_string(number);
    isHitPlayer = false;
}

void B_S_BodyPartAdder::ShowNumber(bool shown) {
    if (Engine::TextMesh* text = textMesh.Get()) text->GetGameObject()->SetActive(shown);
}

void B_S_BodyPartAdder::OnTriggerEnter(Engine::Collider& other) {
    if (other.CompareTag("Player") && !isHitPlayer) {
        // Set before the segments are added, so another trigger during the shrink adds nothing
        // more.
        isHitPlayer = true;
        if (Engine::Collider* collider = meshCollider.Get()) collider->SetEnabled(false);
        ShowNumber(false);
        B_S_PlayerController* snake = B_S_PlayerController::Instance.Get();
        for (int i = 0; snake && i < bodyPartNumber; ++i) snake->AddBodyPart();
        StartCoroutine(CRScaleDown());
        // Called once after the loop, so one pickup starts one wave whatever its number.
        if (snake) snake->ScaleAllBodies();
        B_S_ServicesManager::Play(&B_S_SoundManager::collectBody);
    } else if (other.CompareTag("Respawn")) {
        GetGameObject()->SetActive(false);
    }
}

Engine::Routine B_S_BodyPartAdder::CRScaleDown() {
    const Engine::Vector3 start = GetTransform()->LocalScale();
    float elapsed = 0.0f;
    while (elapsed < kShrinkTime) {
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
        // The cap at 1 keeps a long last frame from making the scale negative. At 0.06 s of 0.15 s
        // the scale is 0.6 of the start.
        GetTransform()->SetLocalScale(start * (1.0f - std::min(elapsed / kShrinkTime, 1.0f)));
    }
    // The number, collider and scale are restored before the object is switched off, so its next
    // use does not inherit the shrunken state.
    ShowNumber(true);
    if (Engine::Collider* collider = meshCollider.Get()) collider->SetEnabled(true);
    GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    GetGameObject()->SetActive(false);
}
