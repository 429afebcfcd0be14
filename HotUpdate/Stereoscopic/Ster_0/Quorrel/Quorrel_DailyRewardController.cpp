/*
 * Answers whether the timed gift is due by comparing the stored due time with the device clock.
 * The due time travels as text: StoreNextRewardTime packs it into one integer, and
 * NextRewardTimeAt unpacks it, falling back to the current time. Drawing an amount does not start
 * a new wait; that takes a call to ResetNextRewardTime.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_DailyRewardController.h"

#include "Engine/Core/Random.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/DeviceServices.h"
#include "Engine/Platform/Prefs.h"

#include <charconv>

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochTicks = 621355968000000000;
constexpr uint64_t kLocalKind = uint64_t{1} << 63;
// Bits 0 to 61, which removes both top bits when a packed value is read.
constexpr uint64_t kTickBits = (uint64_t{1} << 62) - 1;

}  // namespace

Quorrel_DailyRewardController::TimePoint Quorrel_DailyRewardController::Now() {
    return Engine::Device::Current().UtcNow();
}

int64_t Quorrel_DailyRewardController::Pack(TimePoint utc) {
    const int64_t ticks = std::chrono::duration_cast<Ticks>(utc.time_since_epoch()).count() + kEpochTicks;
    return static_cast<int64_t>((static_cast<uint64_t>(ticks) & kTickBits) | kLocalKind);
}

std::optional<Quorrel_DailyRewardController::TimePoint> Quorrel_DailyRewardController::Unpack(const std::string& text) {
    int64_t packed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, packed);
    // The number must fill the whole text: "12a" stops at the letter and is refused, like an empty
    // or out-of-range text.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(packed) & kTickBits) - kEpochTicks;
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(ticks)));
}

Quorrel_DailyRewardController::TimePoint Quorrel_DailyRewardController::NextRewardTime() const {
    return NextRewardTimeAt(Now());
}

Quorrel_DailyRewardController::TimePoint Quorrel_DailyRewardController::NextRewardTimeAt(TimePoint now) const {
    return Unpack(Engine::Prefs::GetString(kNextRewardKey, "")).value_or(now);
}

Quorrel_DailyRewardController::Span Quorrel_DailyRewardController::TimeUntilReward() const {
    // One reading of the clock: with nothing stored the gift is due exactly now, not a moment ago.
    const TimePoint now = Now();
    return NextRewardTimeAt(now) - now;
}

// Zero counts as due, so a player with nothing stored can take the gift at once.
bool Quorrel_DailyRewardController::CanRewardNow() const {
    return TimeUntilReward() <= Span::zero();
}

int Quorrel_DailyRewardController::GetRandomReward() const {
    return Engine::Random::RangeInclusive(minRewardValue, maxRewardValue);
}

// The wait runs from this call, not from the previous due time: with the default 6 hours, a call
// at 10:00 sets 16:00 even if the gift was due at 08:00.
void Quorrel_DailyRewardController::ResetNextRewardTime() {
    const auto interval = std::chrono::hours(rewardIntervalHours) + std::chrono::minutes(rewardIntervalMinutes) +
                          std::chrono::seconds(rewardIntervalSeconds);
    StoreNextRewardTime(Now() + std::chrono::duration_cast<Span>(interval));
}

void Quorrel_DailyRewardController::StoreNextRewardTime(TimePoint time) {
    Engine::Prefs::SetString(kNextRewardKey, std::to_string(Pack(time)));
}
