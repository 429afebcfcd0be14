/*
 * Turns the history's query and save records into JSON and reads a reply back into typed data.
 * Parsing rejects the whole text only when it is not a JSON object; inside the result array,
 * unusable entries are dropped one by one.
 */
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTestConfig.h"

#include <nlohmann/json.hpp>

namespace {

// A value of another type, such as a number or null, reads as empty just like a missing key.
std::string StringOf(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

nlohmann::ordered_json AstigmatiTestConfig::AstiTestQueryPlugin::ToJson() const {
    nlohmann::ordered_json json;
    json["year"] = year;
    json["month"] = month;
    return json;
}

nlohmann::ordered_json AstigmatiTestConfig::AstiTestSavePlugin::ToJson() const {
    nlohmann::ordered_json json;
    json["eye"] = eye;
    json["result"] = result;
    return json;
}

std::optional<AstigmatiTestConfig::AstiTestUserData> AstigmatiTestConfig::AstiTestUserData::FromJson(
    std::string_view text) {
    // The false argument turns off parse exceptions, so malformed text comes back as a discarded
    // value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    AstiTestUserData data;
    data.success = json.value("success", false);
    data.message = StringOf(json, "message");
    data.code = json.value("code", 0);
    data.timestamp = json.value("timestamp", 0);
    const auto result = json.find("result");
    if (result != json.end() && result->is_array()) {
        for (const nlohmann::json& entry : *result) {
            if (!entry.is_object()) continue;
            // Filled by position, so this order must match the fields of AstiTestUserResult.
            data.result.push_back({StringOf(entry, "createTime"), StringOf(entry, "eye"), StringOf(entry, "result")});
        }
    }
    return data;
}
