/*
 * Deactivates the wall's object when a collider tagged "Respawn" enters; colliders with other tags
 * change nothing.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_WallController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics3D/Collider.h"

void B_S_WallController::OnTriggerEnter(Engine::Collider& other) {
    if (other.CompareTag("Respawn")) GetGameObject()->SetActive(false);
}
