#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

// The home page's wire records.
class HomePageConfig {
public:
    HomePageConfig() = delete;

    // Body of "/user_rivozo_labels": the questionnaire answer, e.g. "近视,100-300度".
    struct UserRivozoLabelsPlugin {
        std::string rivozoLabels;

        nlohmann::ordered_json ToJson() const;
    };

    // The part of the "/user_home_page" reply the page uses.
    struct HomePageResult {
        // The user has described their vision already.
        bool rivozoLabels = false;
    };

    // Reply of "/user_home_page". `data` is empty when the reply carries none the page can use (no `data`
    // object, or no boolean `rivozoLabels` in it): the page then must not guess that the questionnaire is due.
    struct HomePageData {
        std::optional<HomePageResult> data;

        // Never throws: text that is not a JSON object gives empty data.
        static HomePageData FromJson(std::string_view text);
    };
};
