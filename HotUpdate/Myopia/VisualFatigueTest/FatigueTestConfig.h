#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records of the visual-fatigue self-test as the JSON reader takes them.
class FatigueTestConfig {
public:
    FatigueTestConfig() = delete;

    // One test.
    struct SaveRivozoCasePlugin {
        int age = 0;
        int gender = 0;  // 1 boy
        int rightEye = 0;
        int leftEye = 0;
        int isGlasses = 0;  // 1 with glasses
        std::string testCm;
        std::string brightness;
        int startNum = 0;
        std::string advice;
        std::string createTimeStr;
        std::string createTime;
    };

    // A month's list request.
    struct MyopiaFatigueTestListPlugin {
        int year = 0;
        int month = 0;
    };

    // A list reply.
    struct MyopiaFatigueTestData {
        bool success = false;
        std::string message;
        int code = 0;
        std::vector<SaveRivozoCasePlugin> result;
        int timestamp = 0;

        // Nullopt for text that is not such a reply; entries that are not objects are skipped, keys of the wrong
        // type read as their defaults.
        static std::optional<MyopiaFatigueTestData> FromJson(std::string_view text);
    };
};
