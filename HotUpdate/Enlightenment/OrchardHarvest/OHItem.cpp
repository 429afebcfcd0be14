/*
 * Moves one fruit down each frame and ends its life with a single report to the game manager,
 * either a miss or a catch. isCollected is set on both paths, so whichever comes first blocks the
 * other.
 */
#include "HotUpdate/Enlightenment/OrchardHarvest/OHItem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/Screen.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHGameManager.h"

void OHItem::Update() {
    OHGameManager* game = OHGameManager::Instance.Get();
    if (!game || !game->isPlaying) return;
    Engine::Transform* t = GetTransform();
    Engine::Vector3 p = t->LocalPosition();
    p.y -= fallSpeed * Engine::Time::DeltaTime();
    t->SetLocalPosition(p);
    if (t->Position().y >= -float(Engine::Screen::Height())) return;
    if (!isCollected) game->ReportMiss(fruitType);
    isCollected = true;  // reported once, whatever happens before it goes
    Engine::Destroy(GetGameObject());
}

void OHItem::OnTriggerEnter2D(Engine::Collider2D& other) {
    // The basket is recognised by its object name, so renaming that object in the scene builder
    // would stop catches. Contacts with other objects are ignored.
    if (isCollected || other.GetGameObject()->Name().find("Basket") == std::string::npos) return;
    isCollected = true;
    if (OHGameManager* game = OHGameManager::Instance.Get()) game->ReportCollect(fruitType);
    Engine::Destroy(GetGameObject());
}
