#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"

// The highway game's coins: "H_S_FELMOOR_TOTAL_COINS" (initialCoins when absent) and the run's collected coins.
using H_S_CoinManager = Felmoor::RunnerCoinManager<Felmoor::DozedizEruvorRules>;
