#pragma once

#include <optional>
#include <string>
#include <string_view>

// One raster of the built-in raster text.
struct RasterReceiveData {
    std::string RasterCNName;  // display name
    std::string RasterName;    // pattern name, also the base of its bundle names
    int RasterTypeID = 0;      // a RasterTypeConfig::SportsType value
    float RasterSpeed = 0.0f;

    // One line of the raster text: display name, pattern name, type number, speed, separated by ",". A line ending
    // in "\r" (a file saved with Windows line ends) is read without it. None, with the reason in `why`, for a line
    // without exactly four fields, with an empty name, or with a type or speed that is not a number in range.
    static std::optional<RasterReceiveData> Parse(std::string_view line, std::string* why = nullptr);
};
