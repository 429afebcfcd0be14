/*
 * Sorts what enters a wall's trigger by words in its object's name: the ball switches the manager
 * to Over and then ends the run, while another wall makes it drop this wall's number.
 */
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGun.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameManager.h"

#include <string>

namespace Corvath {

void BallEvasionGun::OnTriggerEnter2D(Engine::Collider2D& other) {
    BallEvasionGameManager* manager = BallEvasionGameManager::Instance.Get();
    const Engine::GameObject* go = other.GetGameObject();
    if (!manager || !go) return;
    const std::string& name = go->Name();
    // Tested first, so a name holding both words counts as the ball.
    if (name.find(BallEvasionGameManager::kPlayerWord) != std::string::npos) {
        manager->ChangeGameState(GameState::Over);
        manager->OverGame();
    } else if (name.find(kGunWord) != std::string::npos) {
        manager->RemoveGun(number);
    }
}

}  // namespace Corvath
