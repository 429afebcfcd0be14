#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaServicesManager.h"

#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSoundManager.h"

namespace TarnwickGames {

VovIradaSoundManager* VovIradaServicesManager::SoundManager() const {
    return soundManager.Get();
}

VovIradaScoreManager* VovIradaServicesManager::ScoreManager() const {
    return scoreManager.Get();
}

VovIradaCoinManager* VovIradaServicesManager::CoinManager() const {
    return coinManager.Get();
}

VovIradaCharacterManager* VovIradaServicesManager::CharacterManager() const {
    return characterManager.Get();
}

VovIradaSoundManager* VovIradaServicesManager::Sound() {
    const VovIradaServicesManager* hub = Instance.Get();
    return hub ? hub->SoundManager() : nullptr;
}

VovIradaScoreManager* VovIradaServicesManager::Score() {
    const VovIradaServicesManager* hub = Instance.Get();
    return hub ? hub->ScoreManager() : nullptr;
}

VovIradaCoinManager* VovIradaServicesManager::Coins() {
    const VovIradaServicesManager* hub = Instance.Get();
    return hub ? hub->CoinManager() : nullptr;
}

VovIradaCharacterManager* VovIradaServicesManager::Characters() {
    const VovIradaServicesManager* hub = Instance.Get();
    return hub ? hub->CharacterManager() : nullptr;
}

}  // namespace TarnwickGames
