#pragma once

#include "Scripts/Tools/ComponentSingleton.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// The timed gift: a reward from minRewardValue to maxRewardValue coins every rewardInterval (6 h). The next gift time
// is stored under kNextRewardKey as the decimal text of a packed date: bits 0 to 61 the time in UTC as 100 ns ticks
// since 0001-01-01 00:00, the top bit set for a local time (so the text is negative). Times are read from the
// device's clock; the controller keeps them in UTC, which is what the packed form holds.
class Quorrel_DailyRewardController : public ComponentSingleton<Quorrel_DailyRewardController> {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Span = std::chrono::system_clock::duration;

    static constexpr const char* kNextRewardKey = "VOSTRA_NEXT_DAILY_REWARD_TIME";

    bool disable = false;
    int rewardIntervalHours = 6;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    int minRewardValue = 20;
    int maxRewardValue = 50;

    // The stored time; now when nothing readable is stored.
    TimePoint NextRewardTime() const;
    Span TimeUntilReward() const;
    bool CanRewardNow() const;
    int GetRandomReward() const;
    void ResetNextRewardTime();
    void StoreNextRewardTime(TimePoint time);

    static int64_t Pack(TimePoint utc);
    // Empty for a text that is not a 64-bit integer.
    static std::optional<TimePoint> Unpack(const std::string& text);
    static TimePoint Now();

private:
    TimePoint NextRewardTimeAt(TimePoint now) const;
};
