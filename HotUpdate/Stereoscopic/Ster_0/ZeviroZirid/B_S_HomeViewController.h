#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

class B_S_EnvironmentViewController;
class B_S_DailyRewardViewController;

// The home view: start (opens the environment list), skins, daily reward.
class B_S_HomeViewController : public Engine::Component {
public:
    Engine::Handle<B_S_EnvironmentViewController> environmentViewController;
    Engine::Handle<B_S_DailyRewardViewController> dailyRewardViewController;

    void OnShow();
    void ButStartGame();
    void CharacterBtn();
    void RewardBtn();
};
