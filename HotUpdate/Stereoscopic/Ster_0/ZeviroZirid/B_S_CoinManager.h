#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"

// The snake game's coins: "B_S_TOTALCOINS" (500 when absent) and the run's collected coins.
using B_S_CoinManager = Felmoor::RunnerCoinManager<Felmoor::ZeviroZiridRules>;
