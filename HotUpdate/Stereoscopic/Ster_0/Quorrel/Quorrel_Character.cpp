/*
 * Keeps a character's unlock state in the preferences, where the value 1 under its upper-cased
 * name means bought.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_Character.h"

#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinManager.h"

#include <algorithm>
#include <cctype>

void Quorrel_Character::Awake() {
    std::transform(characterName.begin(), characterName.end(), characterName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

bool Quorrel_Character::IsUnlocked() const {
    return isFree || Engine::Prefs::GetInt(characterName, 0) == 1;
}

bool Quorrel_Character::Unlock() {
    // An owned or free character returns before the coin check, so it is not charged again and
    // needs no coin manager.
    if (IsUnlocked()) return true;
    Quorrel_CoinManager* coins = Quorrel_CoinManager::Instance.Get();
    if (!coins || coins->Coins() < price) return false;
    Engine::Prefs::SetInt(characterName, 1);
    coins->RemoveCoins(price);
    return true;
}
