#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// The built-in skin and music list.
struct LocalDataConfig {
    struct SkinConfig {
        std::string Name;      // display name
        std::string FileName;  // bundle name
    };
    std::vector<SkinConfig> UniversalSkins;
    std::vector<std::string> BGMConfigs;
};

void from_json(const nlohmann::json& j, LocalDataConfig::SkinConfig& c);
void from_json(const nlohmann::json& j, LocalDataConfig& c);
