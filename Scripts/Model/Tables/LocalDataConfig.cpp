/*
 * Reads the skin and music lists leniently: a list that is absent or not an array leaves its field
 * as it was.
 */
#include "Scripts/Model/Tables/LocalDataConfig.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, LocalDataConfig::SkinConfig& c) {
    c.Name = j.value("Name", std::string());
    c.FileName = j.value("FileName", std::string());
}

void from_json(const nlohmann::json& j, LocalDataConfig& c) {
    // The contains test must come first, since operator[] on a const object requires the key to
    // exist.
    if (j.contains("UniversalSkins") && j["UniversalSkins"].is_array()) {
        c.UniversalSkins = j["UniversalSkins"].get<std::vector<LocalDataConfig::SkinConfig>>();
    }
    if (j.contains("BGMConfigs") && j["BGMConfigs"].is_array()) {
        c.BGMConfigs = j["BGMConfigs"].get<std::vector<std::string>>();
    }
}
