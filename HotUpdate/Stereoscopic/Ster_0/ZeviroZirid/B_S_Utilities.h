#pragma once

#include <string>

// The snake game's texts for distances and countdowns.
class B_S_Utilities {
public:
    B_S_Utilities() = delete;

    // "1.23 KM" from 1000 on (two decimals), else whole metres, halves to even: "12 M".
    static std::string FloatToMeters(float distance);
    // "h:m:s" without leading zeros; the seconds are the whole seconds 0..59.
    static std::string SecondsToTimeFormat(double seconds);
};
