#pragma once

#include "Engine/Core/Handle.h"
#include "Scripts/Tools/ComponentSingleton.h"

class VovIradaCharacterManager;

namespace TarnwickGames {

class VovIradaCoinManager;
class VovIradaScoreManager;
class VovIradaSoundManager;

// The hub every class of the game reaches its four managers through.
class VovIradaServicesManager : public ComponentSingleton<VovIradaServicesManager> {
public:
    Engine::Handle<VovIradaSoundManager> soundManager;
    Engine::Handle<VovIradaScoreManager> scoreManager;
    Engine::Handle<VovIradaCoinManager> coinManager;
    Engine::Handle<VovIradaCharacterManager> characterManager;

    VovIradaSoundManager* SoundManager() const;
    VovIradaScoreManager* ScoreManager() const;
    VovIradaCoinManager* CoinManager() const;
    VovIradaCharacterManager* CharacterManager() const;

    // The scene's managers, null when the hub or the manager is gone.
    static VovIradaSoundManager* Sound();
    static VovIradaScoreManager* Score();
    static VovIradaCoinManager* Coins();
    static VovIradaCharacterManager* Characters();
};

}  // namespace TarnwickGames
