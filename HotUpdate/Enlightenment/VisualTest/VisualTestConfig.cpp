/*
 * Reads an acuity history reply leniently: a missing key takes its default, and a missing or
 * non-array result leaves the list empty while the reply still counts as read.
 */
#include "HotUpdate/Enlightenment/VisualTest/VisualTestConfig.h"

#include <nlohmann/json.hpp>

std::optional<VisualTestConfig::VisualVisualTestData> VisualTestConfig::VisualVisualTestData::FromJson(
    std::string_view text) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line turns into nullopt.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    VisualVisualTestData data;
    data.success = json.value("success", false);
    data.message = json.value("message", std::string());
    data.code = json.value("code", 0);
    data.timestamp = json.value("timestamp", 0);
    const auto result = json.find("result");
    if (result != json.end() && result->is_array()) {
        for (const nlohmann::json& entry : *result) {
            if (!entry.is_object()) continue;
            SaveVisualCasePlugin item;
            item.testEye = entry.value("testEye", 0);
            item.rivozoMark = entry.value("rivozoMark", 0.0f);
            item.isUp = entry.value("isUp", 0);
            item.createTimeStr = entry.value("createTimeStr", std::string());
            data.result.push_back(std::move(item));
        }
    }
    return data;
}
