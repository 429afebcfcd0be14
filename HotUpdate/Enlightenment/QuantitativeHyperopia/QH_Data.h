#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One acuity line of a drill, and a row of the stored history.
struct QH_Data {
    std::string VersionDropdown;
    std::string DistanceDropdown;
    std::string PlanDropdown;
    std::string EyeDropdown;
    std::string EyeDistanceDropdown;
    int TextureCount = 0;
    int TrueCount = 0;
    int FalseCount = 0;
    std::string DateTime;

    friend bool operator==(const QH_Data&, const QH_Data&) = default;
};

// The stored history: newest records first.
struct QH_Response {
    std::vector<QH_Data> Datas;

    std::string ToJson() const;
    // Nullopt for text that is not such a record.
    static std::optional<QH_Response> FromJson(std::string_view text);
};
