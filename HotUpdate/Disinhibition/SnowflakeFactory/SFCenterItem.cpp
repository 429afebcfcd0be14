/*
 * Hands each snowflake that enters the centre's trigger to the manager, which decides whether it
 * counts. Colliders without an SFMoveItem are ignored, as is everything while no manager is set.
 */
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFCenterItem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFGameManager.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFMoveItem.h"

void SFCenterItem::OnTriggerEnter2D(Engine::Collider2D& other) {
    SFGameManager* manager = Manager.Get();
    Engine::GameObject* go = other.GetGameObject();
    SFMoveItem* item = go ? go->GetComponent<SFMoveItem>() : nullptr;
    if (manager && item) manager->OnEnterCenter(*item);
}
