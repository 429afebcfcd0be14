#pragma once

#include <array>
#include <string>

enum class B_S_DayItem { DAY_1 = 0, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7, DAY_8 };

// "DAY_1" ... "DAY_8": the day's name in its stored keys.
inline std::string B_S_DayItemName(B_S_DayItem day) {
    return "DAY_" + std::to_string(static_cast<int>(day) + 1);
}
