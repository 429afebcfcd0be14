/*
 * Reads the raster table from JSON and skips the entries it cannot use. The reader for the whole
 * table walks two arrays and hands each object to the reader for a playlist or a light-ball entry
 * through nlohmann's get. Those readers lean on small helpers that replace a missing or wrongly
 * typed field with a default. ToSportsType is the range check shared with the parser of the raster
 * text.
 */
#include "Scripts/Model/Tables/RasterTypeConfig.h"

#include "Engine/Core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace {

using SportsType = RasterTypeConfig::SportsType;

// Names are compared exactly, so "up" is not found. A new motion kind needs a row here, a larger
// array size and a new upper bound in ToSportsType.
constexpr std::array<std::pair<std::string_view, SportsType>, 9> kTypeNames{{
    {"Up", SportsType::Up},
    {"Down", SportsType::Down},
    {"Left", SportsType::Left},
    {"Right", SportsType::Right},
    {"Clockwise", SportsType::Clockwise},
    {"InverseTime", SportsType::InverseTime},
    {"ColorFlashing", SportsType::ColorFlashing},
    {"ImageSwitching", SportsType::ImageSwitching},
    {"FrameAnimation", SportsType::FrameAnimation},
}};

// Both 4 and "Clockwise" give the same kind. 4.0 is held as a float and "4" matches no name, so
// both give none.
std::optional<SportsType> TypeOf(const nlohmann::json& value) {
    SportsType type{};
    if (value.is_number_integer() && RasterTypeConfig::ToSportsType(value.get<int>(), type)) return type;
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        for (const auto& [name, t] : kTypeNames) {
            if (name == text) return t;
        }
    }
    return std::nullopt;
}

float NumberOr(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string TextOr(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool RasterTypeConfig::ToSportsType(int value, SportsType& type) {
    // The bound is the last enumerator, so the values must run from 0 without gaps. On false,
    // `type` keeps its old value.
    if (value < 0 || value > static_cast<int>(SportsType::FrameAnimation)) return false;
    type = static_cast<SportsType>(value);
    return true;
}

void from_json(const nlohmann::json& j, RasterTypeConfig::OldRasterOrder& c) {
    // Read first because the warnings below name the playlist.
    c.Name = TextOr(j, "Name");
    auto list = j.find("OldRasterConfigs");
    if (list == j.end() || !list->is_array()) return;
    for (const auto& item : *list) {
        if (!item.is_object()) {
            Engine::Log::Warning("光栅组合" + c.Name + "中有一项不是光栅，已跳过");
            continue;
        }
        RasterTypeConfig::OldRaster raster;
        raster.Name = TextOr(item, "Name");
        raster.RasterName = TextOr(item, "RasterName");
        // operator[] on a const object requires the key to exist, so contains is asked first.
        const auto type = item.contains("Type") ? TypeOf(item["Type"]) : std::nullopt;
        // A missing speed or timer becomes 0, but a raster without a motion kind or a pattern
        // cannot be played and is dropped.
        if (!type || raster.RasterName.empty()) {
            Engine::Log::Warning("光栅组合" + c.Name + "中的光栅" + raster.Name + "缺少类型或图案，已跳过");
            continue;
        }
        raster.Type = *type;
        raster.Speed = NumberOr(item, "Speed", 0.0f);
        raster.Timer = NumberOr(item, "Timer", 0.0f);
        c.OldRasterConfigs.push_back(std::move(raster));
    }
}

// Entries that are not strings are passed over silently; a ball without a name list is still kept,
// with an empty one.
void from_json(const nlohmann::json& j, RasterTypeConfig::OutergBallRaster& c) {
    c.Name = TextOr(j, "Name");
    auto list = j.find("RasterNames");
    if (list == j.end() || !list->is_array()) return;
    for (const auto& name : *list) {
        if (name.is_string()) c.RasterNames.push_back(name.get<std::string>());
    }
}

void from_json(const nlohmann::json& j, RasterTypeConfig& c) {
    // find returns end() on a value that is not an object, so such input leaves both lists as they
    // were.
    if (auto it = j.find("OldRasterOrderConfigs"); it != j.end() && it->is_array()) {
        for (const auto& order : *it) {
            if (order.is_object()) c.OldRasterOrderConfigs.push_back(order.get<RasterTypeConfig::OldRasterOrder>());
        }
    }
    if (auto it = j.find("OutergBallConfigs"); it != j.end() && it->is_array()) {
        for (const auto& ball : *it) {
            if (ball.is_object()) c.OutergBallConfigs.push_back(ball.get<RasterTypeConfig::OutergBallRaster>());
        }
    }
}
