/*
 * Lowers its object by a fixed step, freezes it during a pause, and reports missed food to the
 * manager before removing it.
 */
#include "HotUpdate/FineRivozo/FoodShopping/FoodObjectMove.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodGameManager.h"

void FoodObjectMove::FixedUpdate() {
    FoodGameManager* manager = FoodGameManager::Instance.Get();
    if (manager && manager->isPause) return;
    Engine::Transform* t = GetTransform();
    const Engine::Vector3 p = t->Position();
    const float y = p.y - kFallPerStep;
    t->SetPosition({p.x, y, 0.0f});
    if (y > kGoneY) return;
    // Forbidden objects fall past free of charge, and after the game is over so does food.
    if (manager && CompareTag(FoodGameManager::kFoodTag) && !manager->IsOver) {
        manager->SetLostFood(manager->LostFood() - 1);
    }
    Engine::Destroy(GetGameObject());
}
