/*
 * Keeps a daily reward's claim flag and start time in Prefs and works out the seconds left until
 * 24 hours have passed. SetValues comes first: it sets the day and writes a start time if none can
 * be read. The time is stored as local-time text, so FormatTime and ParseTime must agree on its
 * layout. Now supplies the clock for both the stored time and the countdown.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_DailyRewardItemController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Platform/Prefs.h"

#include <array>
#include <charconv>
#include <ctime>

namespace {
// Puts the system clock back on a static reset, so a replacement set in Now does not outlive it.
const Engine::StaticResetEntry s_reset([] {
    B_S_DailyRewardItemController::Now = [] { return std::chrono::system_clock::now(); };
});
}  // namespace

std::string B_S_DailyRewardItemController::FormatTime(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    // Numbers are written without padding, so five past nine ends in 9:5:0. A tm counts years from
    // 1900 and months from 0, hence the additions here and the matching subtractions in ParseTime.
    return std::to_string(local.tm_year + 1900) + ":" + std::to_string(local.tm_mon + 1) + ":" +
           std::to_string(local.tm_mday) + ":" + std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min) +
           ":" + std::to_string(local.tm_sec);
}

std::optional<std::chrono::system_clock::time_point> B_S_DailyRewardItemController::ParseTime(const std::string& text) {
    std::array<int, 6> parts{};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // Six integers are required, with a colon after each of the first five. A shorter text or
    // another separator gives nullopt.
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc() || next == p) return std::nullopt;
        p = next;
        if (i + 1 < parts.size()) {
            if (p == end || *p != ':') return std::nullopt;
            ++p;
        }
    }
    // Anything left after the seconds makes the whole text invalid.
    if (p != end) return std::nullopt;
    std::tm local{};
    local.tm_year = parts[0] - 1900;
    local.tm_mon = parts[1] - 1;
    local.tm_mday = parts[2];
    local.tm_hour = parts[3];
    local.tm_min = parts[4];
    local.tm_sec = parts[5];
    // A negative value lets mktime decide whether daylight saving applies at that time.
    local.tm_isdst = -1;
    // mktime overwrites its argument, so the fields as read are kept for the comparison.
    const std::tm asked = local;
    const std::time_t t = std::mktime(&local);
    // mktime normalises: a field out of its range (month 13, minute 75) is not a time this game wrote.
    if (t == static_cast<std::time_t>(-1) || local.tm_year != asked.tm_year || local.tm_mon != asked.tm_mon ||
        local.tm_mday != asked.tm_mday || local.tm_min != asked.tm_min || local.tm_sec != asked.tm_sec)
        return std::nullopt;
    // The hour is not compared above, since mktime may shift it when clocks change. An hour of 25
    // is still refused, because it rolls into the next day and changes the day field.
    return std::chrono::system_clock::from_time_t(t);
}

std::optional<std::chrono::system_clock::time_point> B_S_DailyRewardItemController::StoredTime() const {
    // Text that ParseTime refuses comes back as nullopt, which the callers treat as no start time
    // yet.
    return ParseTime(Engine::Prefs::GetString(TimeKey(), ""));
}

bool B_S_DailyRewardItemController::IsClaimed() const {
    return Engine::Prefs::GetInt(ClaimedKey(), 0) == 1;
}

void B_S_DailyRewardItemController::ShowClaimed(bool shown) {
    if (Engine::GameObject* mark = claimedPanel.Get()) mark->SetActive(shown);
}

void B_S_DailyRewardItemController::SetValues(B_S_DayItem day, int) {
    dayItem = day;
    ShowClaimed(IsClaimed());
    // A readable start time is kept, so showing the item again does not restart its 24 hours.
    if (!StoredTime()) SetDayTimeValue();
}

void B_S_DailyRewardItemController::SetDayTimeValue() {
    Engine::Prefs::SetString(TimeKey(), FormatTime(Now()));
}

void B_S_DailyRewardItemController::SetClaimReward() {
    Engine::Prefs::SetInt(ClaimedKey(), 1);
    ShowClaimed(true);
}

// Clears only the claim; the stored start time stays, so the countdown is not restarted here.
void B_S_DailyRewardItemController::ResetValues() {
    Engine::Prefs::SetInt(ClaimedKey(), 0);
    ShowClaimed(false);
}

double B_S_DailyRewardItemController::TimeRemains() {
    // The first day has no waiting time, so its stored time is not consulted.
    if (dayItem == B_S_DayItem::DAY_1) return 0.0;
    std::optional<std::chrono::system_clock::time_point> start = StoredTime();
    if (!start) {
        SetDayTimeValue();
        // Read back from Prefs so this call uses the same whole-second value that later calls will
        // see.
        start = StoredTime();
    }
    // (24 - hours elapsed) x 3600, taken in seconds so that whole seconds stay whole.
    const double elapsed = std::chrono::duration<double>(Now() - *start).count();
    const double remains = 24.0 * 3600.0 - elapsed;
    // After 20 hours 14400 seconds remain; from 24 hours on the result stays 0.
    return remains > 0.0 ? remains : 0.0;
}
