/*
 * Swings a ball by giving its rigidbody a sine velocity along world x, and returns it to rest and
 * hides it once it leaves view behind the player during play.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_BallController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerController.h"

#include <cmath>

void Quorrel_BallController::Start() {
    speed = kSwingSpeed;
}

void Quorrel_BallController::Update() {
    if (!move) return;
    counter += Engine::Time::DeltaTime() * speed;
    if (auto* body = GetGameObject()->GetComponent<Engine::Rigidbody>()) {
        // The phase also runs at speed, so speed cancels out of the distance: from phase 0 the
        // ball slides between 0 and 2 * velocity right of its start.
        body->SetVelocity(Engine::Vector3::right * (std::sin(counter) * velocity * speed));
    }
}

void Quorrel_BallController::OnBecameInvisible() {
    const Quorrel_PlayerController* player = Quorrel_PlayerController::Current();
    if (!player || !player->isPlay || !Quorrel_PlayerController::IsBehindPlayer(GetTransform())) return;
    GetGameObject()->SetActive(false);
    ResetToDefault();
}

void Quorrel_BallController::ResetToDefault() {
    velocity = 0.0f;
    move = false;
    counter = 0.0f;
    if (auto* body = GetGameObject()->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
}
