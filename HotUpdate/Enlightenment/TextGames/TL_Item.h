#pragma once

#include <optional>
#include <string>
#include <vector>

// The text table of the reading games (content of the package, "TL_Item.txt"): text sets by index (0 Chinese,
// 1 English, 2 arithmetic), each with its difficulties 0, 1, 2 and their texts. The arithmetic set has names only;
// its texts are generated (ShuXueGenerator).
struct TL_Item {
    static constexpr int kChinese = 0;
    static constexpr int kEnglish = 1;
    static constexpr int kArithmetic = 2;

    struct Item {
        std::string name;        // the text to be formed
        std::string connet;      // explanation, or translation of an English word
        std::string provenance;  // source of a Chinese text
    };
    struct Difficulty {
        std::string name;
        // Characters of every text of this difficulty (0 without texts).
        int length = 0;
        std::vector<Item> item;
    };
    using Difficulties = std::vector<Difficulty>;
    struct Skins {
        std::string name;
        Difficulties Difficulty;
    };

    std::vector<Skins> Skin;

    // nullopt when the text is not such a table.
    static std::optional<TL_Item> FromJson(const std::string& text);
};
