/*
 * Spawns a copy of a randomly picked helper each time the scene clock passes startTime plus the
 * drawn wait, then draws the next wait.
 */
#include "HotUpdate/FineRivozo/Varad/OQVHelperController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"

namespace Ostrovane {

void OQVHelperController::Start() {
    rnd = Engine::Random::Range(helperCloneIntervalMin, helperCloneIntervalMax);
}

void OQVHelperController::Update() {
    if (OQVGameController::isStopGame || OQVGameController::gameOver) return;
    if (Engine::Time::TimeSinceLevelLoad() <= startTime + rnd) return;
    if (const Engine::GameObject* original = OQVGameController::PickTemplate(helpers)) {
        startPoint = {Engine::Random::Range(cloneLeftLimit, cloneRightLimit), 0.52f, 6.5f};
        const Engine::Quaternion rotation =
            controller.Alive() ? controller->GetTransform()->Rotation() : Engine::Quaternion::identity;
        OQVGameController::ChangeAllChildColor(Engine::Instantiate(*original, startPoint, rotation));
    }
    // Moves on by the wait, not to the present time, so a late frame adds no drift: due at 12 s
    // with 15 drawn next gives 27 s. With no template the schedule still advances.
    startTime += rnd;
    rnd = Engine::Random::Range(helperCloneIntervalMin, helperCloneIntervalMax);
}

}  // namespace Ostrovane
