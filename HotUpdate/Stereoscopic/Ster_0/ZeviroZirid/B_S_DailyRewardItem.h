#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_DayItem.h"

// One row of the daily reward table.
struct B_S_DailyRewardItem {
    B_S_DayItem DayItem = B_S_DayItem::DAY_1;
    int RewardedCoins = 0;
};
