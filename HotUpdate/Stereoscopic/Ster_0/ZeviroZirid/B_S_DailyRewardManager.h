#pragma once

#include "Engine/Core/Component.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_DailyRewardItem.h"

#include <vector>

// The daily reward table, one row per day in day order (a service of the hub).
class B_S_DailyRewardManager : public Engine::Component {
public:
    std::vector<B_S_DailyRewardItem> dailyRewardItems;
};
