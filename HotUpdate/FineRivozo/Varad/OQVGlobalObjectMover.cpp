/*
 * Moves its object down world z in each frame of play, by frame time times the object's own speed
 * and the controller's two speed factors, and destroys it below the threshold.
 */
#include "HotUpdate/FineRivozo/Varad/OQVGlobalObjectMover.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"

namespace Ostrovane {

void OQVGlobalObjectMover::Update() {
    using Game = OQVGameController;
    if (Game::isStopGame || Game::gameOver) return;
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->Position();
    p.z -= Engine::Time::DeltaTime() * Game::moveSpeed * speed * Game::moveSpeedScale;
    t->SetPosition(p);
    if (p.z < destroyThreshold) Engine::Destroy(GetGameObject());
}

}  // namespace Ostrovane
