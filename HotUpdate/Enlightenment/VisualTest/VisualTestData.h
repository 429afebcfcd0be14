#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The levels of the acuity test, in test order, shipped with the scene as "VisualTestData.txt".
struct VisualTestData {
    struct VisualTestDat {
        // The acuity the level stands for, shown to the user.
        float Value = 0.0f;
        // The optotype's size for each row of the level, in millimetres at 500 cm; the last serves every later row.
        std::vector<float> Multiple;
    };

    std::vector<VisualTestDat> VisualTestDataList;

    // Nullopt for text that is not such a table; a level without a size is refused with it.
    static std::optional<VisualTestData> FromJson(std::string_view text);
};
