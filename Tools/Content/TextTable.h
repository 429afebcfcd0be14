#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Lumora::Content {

// The text table of the reading games, checked and written out. Its shape:
//
//   {"minLengths": [2, 2, 5],
//    "Skin": [{"name": "汉字", "Difficulty": [{"name": "简单", "length": 4, "item": [
//                 {"name": "画龙点睛", "connet": "...", "provenance": "..."}]}, ...]},
//             {"name": "算术", "Difficulty": [{"name": "简单"}, ...]}]}
//
// A difficulty with texts gives their `length` in characters (code points); every text has exactly that many, since a
// game lays a text out on a row of that many tiles, and the length is at least the table's `minLengths` entry for the
// difficulty's position (2 when none is given: one tile has nothing to swap with). A difficulty without texts (the
// generated arithmetic) gives neither. The written table is the same without `minLengths`, `connet` and `provenance`
// filled in as "" where left out. Throws std::invalid_argument naming the place of the first fault.
class TextTable {
public:
    static constexpr int kShortest = 2;

    static std::string Render(const nlohmann::json& table);
};

}  // namespace Lumora::Content
