#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterContainer.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_DailyRewardManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_RewardCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_SoundManager.h"
#include "Scripts/Tools/ComponentSingleton.h"

// The snake game's services hub, placed in each of its scenes: the newest hub is Instance, and every service is
// reached through it.
class B_S_ServicesManager : public ComponentSingleton<B_S_ServicesManager> {
public:
    Engine::Handle<B_S_ScoreManager> scoreManager;
    Engine::Handle<B_S_CoinManager> coinManager;
    Engine::Handle<B_S_SoundManager> soundManager;
    Engine::Handle<B_S_DailyRewardManager> dailyRewardManager;
    Engine::Handle<B_S_RewardCoinManager> rewardCoinManager;
    Engine::Handle<B_S_CharacterContainer> characterContainer;

    B_S_ScoreManager* ScoreManager() const { return scoreManager.Get(); }
    B_S_CoinManager* CoinManager() const { return coinManager.Get(); }
    B_S_SoundManager* SoundManager() const { return soundManager.Get(); }
    B_S_DailyRewardManager* DailyRewardManager() const { return dailyRewardManager.Get(); }
    B_S_RewardCoinManager* RewardCoinManager() const { return rewardCoinManager.Get(); }
    B_S_CharacterContainer* CharacterContainer() const { return characterContainer.Get(); }

    // The count animation's reward clip.
    static void PlayRewardedSound() { Play(&B_S_SoundManager::rewarded); }
    // One clip of the live hub's sound service, when there is one.
    static void Play(B_S_SoundClip B_S_SoundManager::*clip);
};
