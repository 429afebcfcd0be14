/*
 * Holds the lookup tables, the picture size formula and the history storage behind the drill.
 * Captions are the keys: the dropdown text chosen in the configuration travels through QH_Data and
 * is looked up here. The history is one JSON text in the preferences, read through Stored by both
 * the getter and the setter, so the two agree on what counts as empty and what as unreadable.
 */
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_Tool.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/Prefs.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// A caption as the dropdowns show it, its decimal acuity, and the largest number of pictures shown
// before the drill leaves the line.
struct Line {
    const char* Caption;
    float Decimal;
    int Pictures;
};
constexpr std::array<Line, 13> kLines{{{"0.1（4.0）", 0.1f, 2},
                                       {"0.12（4.1）", 0.12f, 2},
                                       {"0.15（4.2）", 0.15f, 2},
                                       {"0.2（4.3）", 0.2f, 3},
                                       {"0.25（4.4）", 0.25f, 3},
                                       {"0.3（4.5）", 0.3f, 3},
                                       {"0.4（4.6）", 0.4f, 4},
                                       {"0.5（4.7）", 0.5f, 4},
                                       {"0.6（4.8）", 0.6f, 5},
                                       {"0.8（4.9）", 0.8f, 5},
                                       {"1.0（5.0）", 1.0f, 6},
                                       {"1.2（5.1）", 1.2f, 6},
                                       {"1.5（5.2）", 1.5f, 7}}};

struct Version {
    float Interval;
    const char* Name;
};
// The index is the option index of the version dropdown, so the order here must match the captions
// there.
constexpr std::array<Version, 6> kVersions{
    {{3, "standard"}, {5, "graph"}, {5, "fruits"}, {5, "alphanumeric"}, {3, "ctable"}, {3, "concavetable"}}};

// The comparison is exact, full-width brackets included. Null for an unknown caption becomes 0 in
// the callers.
const Line* LineOf(const std::string& caption) {
    for (const Line& line : kLines) {
        if (caption == line.Caption) return &line;
    }
    return nullptr;
}

// Nullopt when a stored text is there but does not read.
std::optional<std::vector<QH_Data>> Stored() {
    const std::string text = Engine::Prefs::GetString(QH_Tool::HistoryKey);
    // Nothing stored yet is an empty history, not an unreadable one.
    if (text.empty()) return std::vector<QH_Data>{};
    if (auto response = QH_Response::FromJson(text)) return std::move(response->Datas);
    return std::nullopt;
}

}  // namespace

float QH_Tool::GetEyeDate(const std::string& caption) {
    const Line* line = LineOf(caption);
    return line ? line->Decimal : 0.0f;
}

int QH_Tool::GeTLoadNumber(const std::string& caption) {
    const Line* line = LineOf(caption);
    return line ? line->Pictures : 0;
}

float QH_Tool::GetDistanceDate(const std::string& caption) {
    if (caption == "二米（中）") return 200.0f;
    if (caption == "三米（大）") return 300.0f;
    return 100.0f;
}

float QH_Tool::GetSkinTime(int version) {
    return version >= 0 && version < static_cast<int>(kVersions.size())
               ? kVersions[static_cast<size_t>(version)].Interval
               : 0.0f;
}

std::string QH_Tool::GetSkinName(int version) {
    return version >= 0 && version < static_cast<int>(kVersions.size()) ? kVersions[static_cast<size_t>(version)].Name
                                                                        : "请检查数据";
}

float QH_Tool::GetEyeSizeTexture(const QH_Data& data) {
    const double d = GetDistanceDate(data.DistanceDropdown);
    const double a = GetEyeDate(data.PlanDropdown);
    // Unknown captions arrive as 0 and would divide by zero below.
    if (a <= 0.0) return 0.0f;
    // Five times the minimum angle of resolution (1/a arcminutes) at distance d; 4.363335 cm is drawn as 750 units.
    return static_cast<float>(d * std::tan((1.0 / a) / 60.0 * 0.017453292) * 5.0 / 4.363335 * 750.0);
}

std::string QH_Tool::GetDateTime() {
    using namespace std::chrono;
    const auto now = Engine::Device::Current().LocalNow();
    const auto days = floor<std::chrono::days>(now);
    const year_month_day date(days);
    // Seconds are cut off, not rounded: 09:05:59 gives 09:05.
    const hh_mm_ss time(floor<minutes>(now - days));
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u %02d:%02d ", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()));
    return text;
}

void QH_Tool::SetHistoryData(const std::vector<QH_Data>& datas) {
    std::optional<std::vector<QH_Data>> stored = Stored();
    if (!stored) {
        // Kept aside, not lost: the new drill starts a new history.
        Engine::Log::Error("远视量化记录无法读取，已另存后重新记录");
        // Must run before HistoryKey is overwritten below. This key holds one text, so a later
        // unreadable history replaces the copy.
        Engine::Prefs::SetString(UnreadableHistoryKey, Engine::Prefs::GetString(HistoryKey));
        stored.emplace();
    }
    QH_Response response;
    response.Datas = datas;
    // The test keeps the unsigned subtraction from wrapping. With 5 new and 198 stored records,
    // keep is 195 and the last 3, the oldest, are dropped.
    const size_t keep = datas.size() >= kMaxHistory ? 0 : kMaxHistory - datas.size();
    if (stored->size() > keep) stored->resize(keep);
    response.Datas.insert(response.Datas.end(), stored->begin(), stored->end());
    Engine::Prefs::SetString(HistoryKey, response.ToJson());
    if (!response.Datas.empty()) Engine::Log::Info(response.Datas.front().DateTime);
}

std::vector<QH_Data> QH_Tool::GetHistoryData() {
    std::optional<std::vector<QH_Data>> stored = Stored();
    // The stored text is left as it is, so the next SetHistoryData can still set it aside.
    if (!stored) {
        Engine::Log::Error("远视量化记录无法读取");
        return {};
    }
    return std::move(*stored);
}
