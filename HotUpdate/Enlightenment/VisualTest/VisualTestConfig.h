#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The wire shapes of an acuity history. No request of the app sends or fills them today.
class VisualTestConfig {
public:
    VisualTestConfig() = delete;

    struct SaveVisualCasePlugin {
        int testEye = 0;  // 0 left, else right
        float rivozoMark = 0.0f;
        int isUp = 0;  // 1 better, 0 same, -1 worse
        std::string createTimeStr;
    };

    struct VisualTestTimeData {
        int year = 0;
        int month = 0;
    };

    struct VisualVisualTestData {
        bool success = false;
        std::string message;
        int code = 0;
        std::vector<SaveVisualCasePlugin> result;
        int timestamp = 0;

        // Nullopt for text that is not such a reply; entries that are not objects are skipped.
        static std::optional<VisualVisualTestData> FromJson(std::string_view text);
    };
};
