#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

// The built-in raster table: the playlists ("光栅组合") and the switch pictures of the light-ball rasters.
struct RasterTypeConfig {
    // How a raster moves; the numbers are the type column of the raster text.
    enum class SportsType {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
        Clockwise = 4,
        InverseTime = 5,
        ColorFlashing = 6,
        ImageSwitching = 7,
        FrameAnimation = 8,
    };

    // One raster of a playlist, also the form in which a raster is handed to the motion component.
    struct OldRaster {
        std::string Name;        // display name
        std::string RasterName;  // pattern name
        SportsType Type = SportsType::Up;
        float Speed = 0.0f;
        float Timer = 0.0f;  // seconds before the playlist moves on
    };

    struct OldRasterOrder {
        std::string Name;                         // the playlist's display name
        std::vector<OldRaster> OldRasterConfigs;  // in play order
    };

    struct OutergBallRaster {
        std::string Name;                      // a light-ball raster's pattern name
        std::vector<std::string> RasterNames;  // bundle names of its switch pictures
    };

    std::vector<OldRasterOrder> OldRasterOrderConfigs;
    std::vector<OutergBallRaster> OutergBallConfigs;

    // A type number as a motion kind; false for a number outside 0..8.
    static bool ToSportsType(int value, SportsType& type);
};

// A playlist entry whose type is neither a known number nor a known name is left out of its playlist (with a
// warning) rather than failing the whole table.
void from_json(const nlohmann::json& j, RasterTypeConfig::OldRasterOrder& c);
void from_json(const nlohmann::json& j, RasterTypeConfig::OutergBallRaster& c);
void from_json(const nlohmann::json& j, RasterTypeConfig& c);
