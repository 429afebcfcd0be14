#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_DayItem.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class GameObject;
}

// One day of the daily reward: its claim flag "CLAIMED_<day>" and start time "TIME_<day>" (local time as
// "year:month:day:hour:minute:second"). A day after the first is claimable 24 hours after its start time. A start
// time that is absent or cannot be read counts as absent and is stored as now, so such a day waits 24 hours.
class B_S_DailyRewardItemController : public Engine::Component {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // The device clock; tests put their own.
    static inline Clock Now = [] { return std::chrono::system_clock::now(); };

    Engine::Handle<Engine::GameObject> claimedPanel;
    B_S_DayItem dayItem = B_S_DayItem::DAY_1;

    void SetValues(B_S_DayItem day, int rewardedCoins);
    void SetDayTimeValue();
    void SetClaimReward();
    void ResetValues();
    // Seconds until the day can be claimed (0 when it can).
    double TimeRemains();

    bool IsClaimed() const;
    std::string ClaimedKey() const { return "CLAIMED_" + B_S_DayItemName(dayItem); }
    std::string TimeKey() const { return "TIME_" + B_S_DayItemName(dayItem); }
    // The stored text as a time point; none when it is not six integers of a real local time.
    static std::optional<std::chrono::system_clock::time_point> ParseTime(const std::string& text);
    static std::string FormatTime(std::chrono::system_clock::time_point time);

private:
    void ShowClaimed(bool shown);
    std::optional<std::chrono::system_clock::time_point> StoredTime() const;
};
