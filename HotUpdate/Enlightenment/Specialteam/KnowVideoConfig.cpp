/*
 * Turns the built-in JSON table of video categories into structs, with a default for each absent
 * key, so a sparse table still loads.
 */
#include "HotUpdate/Enlightenment/Specialteam/KnowVideoConfig.h"

#include "Engine/Assets/BuiltinResources.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, KnowVideoConfig::Config& c) {
    c.ChinaTypeName = j.value("ChinaTypeName", std::string());
    const int type = j.value("Type", 0);
    // A number outside 0 to 4, such as 7, becomes Recommended instead of an enum value without a
    // name.
    c.type = type >= 0 && type <= 4 ? static_cast<KnowVideoConfig::Type>(type) : KnowVideoConfig::Type::Recommended;
    c.VideoPaths = j.value("VideoPaths", std::vector<std::string>());
}

void from_json(const nlohmann::json& j, KnowVideoConfig& c) {
    c.Configs = j.value("Configs", std::vector<KnowVideoConfig::Config>());
}

std::optional<KnowVideoConfig> KnowVideoConfig::Load() {
    return Engine::BuiltinResources::LoadJson<KnowVideoConfig>(kTablePath);
}
