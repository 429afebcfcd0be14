/*
 * Changes the purse through AddCoins alone, which stores and then announces the total; neither
 * method checks the balance, so callers compare it with the price first.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"

#include "Engine/Platform/Prefs.h"

namespace TarnwickGames {

void VovIradaCoinManager::Reset() {
    currentCoins = Engine::Prefs::GetInt(kCoinsKey, initialCoins);
}

void VovIradaCoinManager::AddCoins(int amount) {
    currentCoins += amount;
    Engine::Prefs::SetInt(kCoinsKey, currentCoins);
    CoinsUpdated.Invoke(currentCoins);
}

void VovIradaCoinManager::RemoveCoins(int amount) {
    AddCoins(-amount);
}

}  // namespace TarnwickGames
