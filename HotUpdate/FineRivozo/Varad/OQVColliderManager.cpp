/*
 * Removes a spawned object when a door's trigger overlaps the clearance collider on its child.
 */
#include "HotUpdate/FineRivozo/Varad/OQVColliderManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "Engine/Physics3D/Rigidbody.h"

#include <string>

void OQVColliderManager::Start() {
    // A body that is already there is left as it is, and rb then stays unset.
    if (GetComponent<Engine::Rigidbody>()) return;
    auto* body = GetGameObject()->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    rb = body;
}

void OQVColliderManager::OnTriggerEnter(Engine::Collider& other) {
    const Engine::GameObject* go = other.GetGameObject();
    // Both must hold: the other collider is a trigger and its object's name contains "Door".
    if (!other.IsTrigger() || !go || go->Name().find("Door") == std::string::npos) return;
    if (Engine::Transform* parent = GetTransform()->Parent()) Engine::Destroy(parent->GetGameObject());
}
