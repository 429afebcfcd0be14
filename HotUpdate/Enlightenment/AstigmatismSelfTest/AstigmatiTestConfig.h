#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The wire records of the dial self-test's history. No request of the app sends or fills them today; they keep the
// backend's keys for when one does.
class AstigmatiTestConfig {
public:
    AstigmatiTestConfig() = delete;

    struct AstiTestQueryPlugin {
        std::string year;
        std::string month;

        nlohmann::ordered_json ToJson() const;
    };

    struct AstiTestSavePlugin {
        std::string eye;
        std::string result;

        nlohmann::ordered_json ToJson() const;
    };

    struct AstiTestUserResult {
        std::string createTime;
        std::string eye;
        std::string result;
    };

    struct AstiTestUserData {
        bool success = false;
        std::string message;
        int code = 0;
        std::vector<AstiTestUserResult> result;
        int timestamp = 0;

        // Nullopt for text that is not such a reply; entries that are not objects are skipped, missing strings read
        // as empty.
        static std::optional<AstiTestUserData> FromJson(std::string_view text);
    };
};
