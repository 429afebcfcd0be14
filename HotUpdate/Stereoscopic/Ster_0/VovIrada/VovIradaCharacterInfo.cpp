/*
 * Keeps a flyer's ownership as a 1 in the preferences under its name, and buys it from the coin
 * purse.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterInfo.h"

#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaServicesManager.h"

#include <algorithm>
#include <cctype>

void VovIradaCharacterInfo::Awake() {
    // Ownership is read and written under the upper-cased name, so this has to run before either.
    // The unsigned char matters: std::toupper is undefined for negative values.
    std::transform(characterName.begin(), characterName.end(), characterName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

void VovIradaCharacterInfo::OnCloned(const Engine::CloneMap& map) {
    leftTrail = map.Remap(leftTrail);
    rightTrail = map.Remap(rightTrail);
}

bool VovIradaCharacterInfo::IsUnlocked() const {
    return isFree || Engine::Prefs::GetInt(characterName, 0) == 1;
}

bool VovIradaCharacterInfo::Unlock() {
    // An owned or free character returns here, so it is not charged again.
    if (IsUnlocked()) return true;
    TarnwickGames::VovIradaCoinManager* coins = TarnwickGames::VovIradaServicesManager::Coins();
    if (!coins || coins->Coins() < characterPrice) return false;
    Engine::Prefs::SetInt(characterName, 1);
    coins->RemoveCoins(characterPrice);
    return true;
}
