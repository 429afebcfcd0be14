#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRewardCoinManager.h"

class B_S_ServicesManager;

// The snake game's count animation (values in between rounded toward zero). Its operations reach the coins and the
// reward clip through the hub: include B_S_ServicesManager.h where they are called.
using B_S_RewardCoinManager = Felmoor::RunnerRewardCoinManager<Felmoor::ZeviroZiridRules, B_S_ServicesManager>;
