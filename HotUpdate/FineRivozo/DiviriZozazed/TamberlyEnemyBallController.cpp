/*
 * Rolls a spawned ball down the z axis until it passes the threshold, then raises the shared
 * game-over flag that TamberlyGameController checks in its Update.
 */
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyEnemyBallController.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGameController.h"

namespace Tamberly {

void TamberlyEnemyBallController::Start() {
    speed = Engine::Random::Range(0.6f, 2.0f);
}

void TamberlyEnemyBallController::Update() {
    if (TamberlyGameController::isPaused) return;
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->Position();
    // The shared moveSpeed is read each frame, so balls already rolling speed up with the level.
    p.z -= Engine::Time::DeltaTime() * TamberlyGameController::moveSpeed * speed;
    t->SetPosition(p);
    if (p.z >= destroyThreshold) return;
    TamberlyGameController::gameOver = true;
    Engine::Destroy(GetGameObject());
}

}  // namespace Tamberly
