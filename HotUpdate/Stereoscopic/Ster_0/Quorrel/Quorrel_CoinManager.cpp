/*
 * Each change is applied to the total in memory first, then the whole result is stored for a later
 * Reset to read.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinManager.h"

#include "Engine/Platform/Prefs.h"

void Quorrel_CoinManager::Reset() {
    _coins = Engine::Prefs::GetInt(kCoinsKey, 0);
}

void Quorrel_CoinManager::AddCoins(int amount) {
    _coins += amount;
    Engine::Prefs::SetInt(kCoinsKey, _coins);
}

void Quorrel_CoinManager::RemoveCoins(int amount) {
    _coins -= amount;
    Engine::Prefs::SetInt(kCoinsKey, _coins);
}
