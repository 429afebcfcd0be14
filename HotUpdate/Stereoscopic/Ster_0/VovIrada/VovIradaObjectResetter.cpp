/*
 * Turns a trigger hit into one step of the path chain.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaObjectResetter.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Collider.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGameManager.h"

void VovIradaObjectResetter::OnTriggerEnter(Engine::Collider& other) {
    // A collider stands for its direct parent, not the root, so a piece's colliders belong one
    // level below it.
    const Engine::Transform* parent = other.GetTransform()->Parent();
    Engine::GameObject* target = parent ? parent->GetGameObject() : other.GetGameObject();
    // Only the last piece is remembered, so a reused piece counts again after another has passed.
    if (target == currentObject.Get()) return;
    currentObject = Engine::Handle<Engine::GameObject>(target);
    target->SetActive(false);
    if (VovIradaGameManager* game = VovIradaGameManager::Instance.Get()) game->CreateNextEnvironmentPath();
}
