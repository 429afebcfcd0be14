#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

// The short-video library's categories: the built-in table "Tables/KnowVideoConfig.json".
struct KnowVideoConfig {
    enum class Type { Recommended = 0, Grating = 1, Train = 2, Encyclopedia = 3, Cases = 4 };

    struct Config {
        std::string ChinaTypeName;
        Type type = Type::Recommended;
        std::vector<std::string> VideoPaths;
    };

    std::vector<Config> Configs;

    static constexpr const char* kTablePath = "Tables/KnowVideoConfig.json";
    // Nothing when the table is missing or unreadable (logged).
    static std::optional<KnowVideoConfig> Load();
};

void from_json(const nlohmann::json& j, KnowVideoConfig::Config& c);
void from_json(const nlohmann::json& j, KnowVideoConfig& c);
