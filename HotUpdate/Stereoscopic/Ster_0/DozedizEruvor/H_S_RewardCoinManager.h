#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRewardCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"

class H_S_ServicesManager;

// The highway game's count animation (values in between to the nearest, halves to even). Its operations reach the
// coins and the reward clip through the hub: include H_S_ServicesManager.h where they are called.
using H_S_RewardCoinManager = Felmoor::RunnerRewardCoinManager<Felmoor::DozedizEruvorRules, H_S_ServicesManager>;
