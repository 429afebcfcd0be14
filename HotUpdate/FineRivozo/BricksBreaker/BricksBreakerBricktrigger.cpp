/*
 * Lets laser shots break bricks and bridges: a contact with a shot destroys the shot, adds score
 * and one broken brick at the manager, then destroys the object itself.
 */
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerBricktrigger.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics2D/Collider2D.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerGameManager.h"

#include <string>

void BricksBreakerBricktrigger::OnTriggerEnter2D(Engine::Collider2D& other) {
    Engine::GameObject* shot = other.GetGameObject();
    if (!shot || shot->Name().find(kShotName) == std::string::npos) return;
    Engine::Destroy(shot);
    if (BricksBreakerGameManager* manager = BricksBreakerGameManager::Instance.Get()) {
        // The object's own name decides its worth: 100 with "brick" in it, otherwise 1000.
        const bool isBrick = GetGameObject()->Name().find("brick") != std::string::npos;
        manager->SetScore(isBrick ? BricksBreakerGameManager::kBrickScore : BricksBreakerGameManager::kBridgeScore,
                          true);
        ++manager->BreakBricks;
    }
    Engine::Destroy(GetGameObject());
}
