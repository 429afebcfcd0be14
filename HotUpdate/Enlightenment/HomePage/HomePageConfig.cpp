/*
 * Converts the home page's records to and from JSON, treating a reply of the wrong shape as one
 * without data.
 */
#include "HotUpdate/Enlightenment/HomePage/HomePageConfig.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json HomePageConfig::UserRivozoLabelsPlugin::ToJson() const {
    nlohmann::ordered_json json;
    json["rivozoLabels"] = rivozoLabels;
    return json;
}

HomePageConfig::HomePageData HomePageConfig::HomePageData::FromJson(std::string_view text) {
    HomePageData reply;
    // With exceptions off, bad text yields a discarded value, tested next.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return reply;
    const auto data = json.find("data");
    if (data == json.end() || !data->is_object()) return reply;
    const auto labels = data->find("rivozoLabels");
    // The type is checked first because get<bool> throws on other types: false is kept as an
    // answer, while 0 leaves data empty.
    if (labels == data->end() || !labels->is_boolean()) return reply;
    reply.data = HomePageResult{labels->get<bool>()};
    return reply;
}
