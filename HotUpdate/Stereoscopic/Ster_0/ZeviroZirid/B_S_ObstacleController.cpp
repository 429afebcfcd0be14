/*
 * Hides an obstacle touched by the sweep, and gets its template's name from its object's name
 * through the shared pool helper.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ObstacleController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics3D/Collider.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerPool.h"

std::string_view B_S_ObstacleController::ObstacleName() const {
    return Felmoor::RunnerPool::TemplateName(GetGameObject()->Name());
}

void B_S_ObstacleController::OnTriggerEnter(Engine::Collider& other) {
    if (other.CompareTag("Respawn")) GetGameObject()->SetActive(false);
}
