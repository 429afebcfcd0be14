/*
 * Turns a JSON list reply into plain records without throwing on malformed text. FromJson checks
 * the outer shape, then reads each value through Field, which swaps a missing or mistyped value
 * for a default. One bad key therefore costs only that value, not the record or the reply.
 */
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestConfig.h"

#include <nlohmann/json.hpp>

namespace {

// T is deduced from the fallback, which is why callers pass std::string() and not a literal.
// Integers must be JSON integers: "age": "5" and "age": 5.0 both read as the fallback.
template <class T>
T Field(const nlohmann::json& object, const char* key, T fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->get<std::string>() : fallback;
    } else if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else {
        return it->is_number_integer() ? it->get<T>() : fallback;
    }
}

}  // namespace

std::optional<FatigueTestConfig::MyopiaFatigueTestData> FatigueTestConfig::MyopiaFatigueTestData::FromJson(
    std::string_view text) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value that the
    // next line catches.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    MyopiaFatigueTestData data;
    data.success = Field(json, "success", false);
    data.message = Field(json, "message", std::string());
    data.code = Field(json, "code", 0);
    data.timestamp = Field(json, "timestamp", 0);
    const auto result = json.find("result");
    // A reply without a result array is still a valid reply, returned with an empty list.
    if (result == json.end() || !result->is_array()) return data;
    for (const nlohmann::json& entry : *result) {
        if (!entry.is_object()) continue;
        SaveRivozoCasePlugin item;
        item.age = Field(entry, "age", 0);
        item.gender = Field(entry, "gender", 0);
        item.rightEye = Field(entry, "rightEye", 0);
        item.leftEye = Field(entry, "leftEye", 0);
        item.isGlasses = Field(entry, "isGlasses", 0);
        item.testCm = Field(entry, "testCm", std::string());
        item.brightness = Field(entry, "brightness", std::string());
        item.startNum = Field(entry, "startNum", 0);
        item.advice = Field(entry, "advice", std::string());
        item.createTimeStr = Field(entry, "createTimeStr", std::string());
        item.createTime = Field(entry, "createTime", std::string());
        data.result.push_back(std::move(item));
    }
    return data;
}
