/*
 * Draws a delay and a closing speed when the door is created, waits out the delay in a coroutine,
 * then slides both panels inward a step per frame until each reaches its stop. The doorCanOpen
 * flag is the hand-over: the coroutine raises it, and Update leaves the panels alone until then.
 */
#include "HotUpdate/FineRivozo/Varad/OQVTwinDoorManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/Varad/OQVDoorManager.h"
#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <string>

namespace Ostrovane {
namespace {

Engine::Transform* TransformOf(const Engine::Handle<Engine::GameObject>& go) {
    return go.Alive() ? go->GetTransform() : nullptr;
}

// Changes x alone, so the depth the door has travelled to is kept.
void PlaceX(Engine::Transform* t, float x, bool local) {
    if (!t) return;
    Engine::Vector3 p = local ? t->LocalPosition() : t->Position();
    p.x = x;
    if (local) {
        t->SetLocalPosition(p);
    } else {
        t->SetPosition(p);
    }
}

}  // namespace

void OQVTwinDoorManager::OnCloned(const Engine::CloneMap& map) {
    rightDoorObject = map.Remap(rightDoorObject);
    leftDoorObject = map.Remap(leftDoorObject);
    audioSource = map.Remap(audioSource);
}

void OQVTwinDoorManager::Awake() {
    const float l = static_cast<float>(OQVGameController::current_level);
    newSceneType = UtilityTool::ScenesUtility::GetActiveScene().find("Ostrovane") != std::string::npos;
    doorOpenDelay = OQVGameController::DrawOpenDelay(0.1f);
    // Both ends of the range grow with the level: before the scale, level 1 draws from 0.2 to
    // about 1.14 and level 10 from 2.0 to about 3.71.
    closingSpeed = Engine::Random::Range(l / 5.0f, l / 3.5f + 0.85f) * OQVGameController::closeTwinSpeedScale;
    PlaceX(TransformOf(rightDoorObject), newSceneType ? 8.32f : 6.46f, newSceneType);
    PlaceX(TransformOf(leftDoorObject), newSceneType ? -3.84f : -6.46f, newSceneType);
}

void OQVTwinDoorManager::Start() {
    StartCoroutine(OpenAfterDelay());
}

Engine::Routine OQVTwinDoorManager::OpenAfterDelay() {
    co_await Engine::Seconds(doorOpenDelay);
    doorCanOpen = true;
    OQVDoorManager::SoundAlarm(audioSource.Get(), doorAlarm, doorClose, playOnce);
}

void OQVTwinDoorManager::Update() {
    if (OQVGameController::isStopGame || OQVGameController::gameOver || !doorCanOpen) return;
    const float step = closingSpeed * OQVGameController::moveSpeedScale * Engine::Time::DeltaTime();
    if (Engine::Transform* right = TransformOf(rightDoorObject)) {
        // The stop is a lower limit in world x: a panel at 3.605 with a step of 0.012 would reach
        // 3.593 and is held at 3.6.
        PlaceX(right, std::max(right->Position().x - step, kRightStop), false);
    }
    if (Engine::Transform* left = TransformOf(leftDoorObject)) {
        PlaceX(left, std::min(left->Position().x + step, kLeftStop), false);
    }
}

}  // namespace Ostrovane
