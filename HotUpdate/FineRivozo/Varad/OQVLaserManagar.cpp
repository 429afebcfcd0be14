/*
 * Runs a beam's on and off cycle: Update starts it when canLaserStart is up and lowers the flag at
 * once, and Cycle raises it after the off time, so cycles don't overlap.
 */
#include "HotUpdate/FineRivozo/Varad/OQVLaserManagar.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Render/MeshRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeClip.h"
#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"

namespace Ostrovane {

void OQVLaserManagar::OnCloned(const Engine::CloneMap& map) {
    audioSource = map.Remap(audioSource);
}

// Sets both times outright, so values put in the fields beforehand are replaced.
void OQVLaserManagar::Start() {
    canLaserStart = true;
    laserOnTime = 1.25f;
    laserOffTime = 2.0f;
}

void OQVLaserManagar::Update() {
    if (OQVGameController::isStopGame || OQVGameController::gameOver || !canLaserStart) return;
    canLaserStart = false;
    ArcadeClip::Play(audioSource.Get(), laserActive);
    StartCoroutine(Cycle());
}

// Leaves the component itself enabled, so Update and the cycle keep running while the beam is off.
void OQVLaserManagar::Switch(bool on) {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) renderer->SetEnabled(on);
    if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(on);
}

Engine::Routine OQVLaserManagar::Cycle() {
    Switch(true);
    co_await Engine::Seconds(laserOnTime);
    Switch(false);
    co_await Engine::Seconds(laserOffTime);
    canLaserStart = true;
}

}  // namespace Ostrovane
