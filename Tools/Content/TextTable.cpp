/*
 * Checks a text table and writes it as compact JSON, stopping at the first fault with an exception
 * that names the place. Render walks the sets and their difficulties, and Difficulty checks one
 * difficulty and its texts; both build a new ordered document instead of editing the input, so
 * only the fields copied here reach the output. The place string grows on the way down, from
 * "textTable" to the set, difficulty and item, and is handed to each helper for its message.
 */
#include "Tools/Content/TextTable.h"

#include "Engine/UI/Utf8.h"

#include <set>
#include <stdexcept>
#include <vector>

namespace Lumora::Content {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& where, const std::string& why) {
    throw std::invalid_argument(where + ": " + why);
}

// Also proves that the value is an object, so it runs before any key is looked up. Refusing
// unknown keys catches misspelt ones; "comment" is allowed at every level and is not copied to the
// output.
void AllowKeys(const Json& j, const std::set<std::string>& allowed, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
    for (const auto& [key, value] : j.items()) {
        if (key != "comment" && !allowed.contains(key)) Fail(where, "unknown key '" + key + "'");
    }
}

// The contains test must come first: operator[] on a const object requires the key to exist. An
// optional key that is absent gives "", but one of another type still fails.
std::string StringOf(const Json& j, const char* key, const std::string& where, bool required) {
    if (!j.contains(key)) {
        if (required) Fail(where, std::string("'") + key + "' is missing");
        return {};
    }
    if (!j[key].is_string()) Fail(where, std::string("'") + key + "' must be a string");
    return j[key].get<std::string>();
}

// Returns a reference into j, so j must outlive its use.
const Json& ListOf(const Json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j[key].is_array()) Fail(where, std::string("'") + key + "' must be a list");
    return j[key];
}

OrderedJson Difficulty(const Json& d, int minLength, const std::string& where) {
    AllowKeys(d, {"name", "length", "item"}, where);
    OrderedJson out;
    out["name"] = StringOf(d, "name", where, true);
    // Fails when exactly one of the two is present.
    if (d.contains("item") != d.contains("length")) Fail(where, "give 'length' and 'item' together, or neither");
    if (!d.contains("item")) {
        // A difficulty without texts still gets an empty "item" list, and no "length".
        out["item"] = OrderedJson::array();
        return out;
    }
    if (!d["length"].is_number_integer()) Fail(where, "'length' must be a whole number");
    const int length = d["length"].get<int>();
    if (length < minLength) Fail(where, "'length' is below " + std::to_string(minLength));
    out["length"] = length;
    const Json& items = ListOf(d, "item", where);
    if (items.empty()) Fail(where, "'item' is empty");
    OrderedJson list = OrderedJson::array();
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string at = where + ": item " + std::to_string(i);
        AllowKeys(items[i], {"name", "connet", "provenance"}, at);
        const std::string name = StringOf(items[i], "name", at, true);
        // Counts characters, not bytes: a text of four Chinese characters is 12 bytes in UTF-8 but
        // must match a length of 4.
        const size_t count = Engine::Utf8::Split(name).size();
        if (count != static_cast<size_t>(length)) {
            Fail(at, "'" + name + "' has " + std::to_string(count) + " characters, not " + std::to_string(length));
        }
        // The three key and value pairs in braces become one JSON object, appended as a single
        // list element.
        list.push_back({{"name", name},
                        {"connet", StringOf(items[i], "connet", at, false)},
                        {"provenance", StringOf(items[i], "provenance", at, false)}});
    }
    out["item"] = std::move(list);
    return out;
}

}  // namespace

std::string TextTable::Render(const Json& table) {
    AllowKeys(table, {"minLengths", "Skin"}, "textTable");
    std::vector<int> minLengths;
    if (table.contains("minLengths")) {
        // The entries belong to difficulty positions and are shared by all sets. Each is checked
        // here, so Difficulty can't be given a minimum below kShortest.
        for (const Json& m : ListOf(table, "minLengths", "textTable")) {
            if (!m.is_number_integer() || m.get<int>() < kShortest) {
                Fail("textTable: minLengths", "every entry must be a whole number of at least 2");
            }
            minLengths.push_back(m.get<int>());
        }
    }
    OrderedJson skins = OrderedJson::array();
    const Json& sets = ListOf(table, "Skin", "textTable");
    if (sets.empty()) Fail("textTable", "'Skin' is empty");
    for (size_t s = 0; s < sets.size(); ++s) {
        const std::string at = "textTable: Skin " + std::to_string(s);
        AllowKeys(sets[s], {"name", "Difficulty"}, at);
        OrderedJson set;
        set["name"] = StringOf(sets[s], "name", at, true);
        OrderedJson difficulties = OrderedJson::array();
        const Json& list = ListOf(sets[s], "Difficulty", at);
        for (size_t d = 0; d < list.size(); ++d) {
            // Positions past the end of the list fall back to kShortest: with [2, 2, 5] the third
            // difficulty needs at least 5 and a fourth only 2.
            const int minLength = d < minLengths.size() ? minLengths[d] : kShortest;
            difficulties.push_back(Difficulty(list[d], minLength, at + ": Difficulty " + std::to_string(d)));
        }
        set["Difficulty"] = std::move(difficulties);
        skins.push_back(std::move(set));
    }
    OrderedJson out;
    // Ordered JSON keeps keys in the order they were added, so the output has "name" before
    // "length" and "item" instead of sorting them.
    out["Skin"] = std::move(skins);
    return out.dump();
}

}  // namespace Lumora::Content
