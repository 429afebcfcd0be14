/*
 * Reads the level table strictly: a single bad level or size refuses the whole table, so the test
 * never runs with a gap in its levels. An empty level list is accepted.
 */
#include "HotUpdate/Enlightenment/VisualTest/VisualTestData.h"

#include <nlohmann/json.hpp>

std::optional<VisualTestData> VisualTestData::FromJson(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto list = json.find("VisualTestDataList");
    if (list == json.end() || !list->is_array()) return std::nullopt;
    VisualTestData data;
    for (const nlohmann::json& level : *list) {
        if (!level.is_object() || !level.contains("Value") || !level["Value"].is_number()) return std::nullopt;
        const auto multiple = level.find("Multiple");
        // VisualTestPanel::SideOf indexes the last size without a check of its own and relies on
        // this list not being empty.
        if (multiple == level.end() || !multiple->is_array() || multiple->empty()) return std::nullopt;
        VisualTestDat dat;
        dat.Value = level["Value"].get<float>();
        for (const nlohmann::json& m : *multiple) {
            if (!m.is_number()) return std::nullopt;
            dat.Multiple.push_back(m.get<float>());
        }
        data.VisualTestDataList.push_back(std::move(dat));
    }
    return data;
}
