#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterContainer.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_RewardCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_SoundManager.h"
#include "Scripts/Tools/ComponentSingleton.h"

// The highway game's services hub, placed in each of its scenes: the newest hub is Instance, and every service is
// reached through it. (Its single-instance managers follow DozedizEruvorRules::kSingleton instead.)
class H_S_ServicesManager : public ComponentSingleton<H_S_ServicesManager> {
public:
    Engine::Handle<H_S_SoundManager> soundManager;
    Engine::Handle<H_S_CoinManager> coinManager;
    Engine::Handle<H_S_CharacterContainer> characterContainer;
    Engine::Handle<H_S_RewardCoinManager> rewardCoinManager;

    H_S_SoundManager* SoundManager() const { return soundManager.Get(); }
    H_S_CoinManager* CoinManager() const { return coinManager.Get(); }
    H_S_CharacterContainer* CharacterContainer() const { return characterContainer.Get(); }
    H_S_RewardCoinManager* RewardCoinManager() const { return rewardCoinManager.Get(); }

    // The count animation's reward clip.
    static void PlayRewardedSound();
    static void PlayButtonSound();
};
