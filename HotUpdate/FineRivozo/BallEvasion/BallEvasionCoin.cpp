/*
 * Passes a touched coin on to the manager: a collider whose object name contains the player word
 * counts as the ball, and without a live manager the touch has no effect.
 */
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionCoin.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameManager.h"

#include <string>

namespace Corvath {

void BallEvasionCoin::OnTriggerEnter2D(Engine::Collider2D& other) {
    const Engine::GameObject* go = other.GetGameObject();
    if (!go || go->Name().find(BallEvasionGameManager::kPlayerWord) == std::string::npos) return;
    if (BallEvasionGameManager* manager = BallEvasionGameManager::Instance.Get()) manager->CollectCoin(*this);
}

}  // namespace Corvath
