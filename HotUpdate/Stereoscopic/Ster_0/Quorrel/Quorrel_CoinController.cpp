/*
 * Runs a coin's life through routines: one bobs it, one turns it, and a third lifts and hides it
 * after pickup. The stop flag links them, as it ends the bobbing and blocks a second pickup. A
 * touch adds one coin to the total before the lift starts.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves `t` linearly from its height to `to` over `seconds`.
Engine::Routine Rise(Engine::Transform* t, float to, float seconds) {
    const float from = t->Position().y;
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        elapsed += Engine::Time::DeltaTime();
        Engine::Vector3 p = t->Position();
        // Computed from the start height, so frame times do not accumulate error, and the cap
        // makes the last step land exactly on the target.
        p.y = from + (to - from) * std::min(elapsed / seconds, 1.0f);
        t->SetPosition(p);
        co_await Engine::NextFrame();
    }
}

}  // namespace

void Quorrel_CoinController::Start() {
    StartCoroutine(Bob());
    StartCoroutine(Turn());
}

Engine::Routine Quorrel_CoinController::Bob() {
    // One loop for every rise and fall: a nested routine per half swing would cost a routine frame each time.
    const float base = GetTransform()->Position().y;
    float elapsed = 0.0f;
    while (!stop) {
        // Wraps the time into one full rise and fall, carrying the excess over so the rhythm stays
        // even.
        elapsed = std::fmod(elapsed + Engine::Time::DeltaTime(), 2.0f * kBobSeconds);
        // The first half counts up and the second down: at 1.5 * kBobSeconds the result is half of
        // kBobSeconds, so the coin is at half height.
        const float up = elapsed < kBobSeconds ? elapsed : 2.0f * kBobSeconds - elapsed;
        // Re-read on each frame, so that only the height is replaced and any sideways movement is
        // kept.
        Engine::Vector3 p = GetTransform()->Position();
        p.y = base + kBob * up / kBobSeconds;
        GetTransform()->SetPosition(p);
        co_await Engine::NextFrame();
    }
}

Engine::Routine Quorrel_CoinController::Turn() {
    while (true) {
        GetTransform()->Rotate(Engine::Vector3::up, kTurnDegrees);
        co_await Engine::NextFrame();
    }
}

void Quorrel_CoinController::OnTriggerEnter(Engine::Collider&) {
    // A coin already rising can be touched again, and must not be counted twice.
    if (stop) return;
    if (Quorrel_CoinManager* coins = Quorrel_CoinManager::Instance.Get()) coins->AddCoins(1);
    GoUp();
}

void Quorrel_CoinController::GoUp() {
    // Set before the lift, because Bob would otherwise keep writing the height that Rise is
    // changing.
    stop = true;
    StartCoroutine(PickUp());
}

Engine::Routine Quorrel_CoinController::PickUp() {
    // The lift starts from the current height, wherever in its swing the coin was touched. The
    // steps below wait until it is finished.
    co_await Rise(GetTransform(), GetTransform()->Position().y + kLift, kLiftSeconds);
    Engine::GameObject* go = GetGameObject();
    if (auto* mesh = go->GetComponent<Engine::MeshCollider>()) mesh->SetEnabled(true);
    go->GetTransform()->SetPosition(Engine::Vector3::zero);
    if (Quorrel_CoinManager* coins = Quorrel_CoinManager::Instance.Get()) {
        // Keeps the world position while moving the coin under the coin manager, detaching it from
        // its former parent.
        go->GetTransform()->SetParent(coins->GetTransform(), true);
    }
    // Last: hiding the coin ends this routine.
    go->SetActive(false);
}
