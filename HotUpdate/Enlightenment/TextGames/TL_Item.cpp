/*
 * Turns the JSON text table into nested sets, difficulties and texts in one pass, giving either
 * the whole table or nothing.
 */
#include "HotUpdate/Enlightenment/TextGames/TL_Item.h"

#include <nlohmann/json.hpp>

std::optional<TL_Item> TL_Item::FromJson(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // Text that failed to parse is no object, so it ends here too; the checks also come before the
    // try because indexing a constant object by a missing key is undefined.
    if (!j.is_object() || !j.contains("Skin") || !j["Skin"].is_array()) return std::nullopt;
    TL_Item table;
    try {
        for (const auto& s : j["Skin"]) {
            Skins set;
            set.name = s.at("name").get<std::string>();
            for (const auto& d : s.at("Difficulty")) {
                Difficulty difficulty;
                difficulty.name = d.at("name").get<std::string>();
                difficulty.length = d.value("length", 0);
                for (const auto& i : d.at("item")) {
                    difficulty.item.push_back({i.at("name").get<std::string>(), i.value("connet", std::string()),
                                               i.value("provenance", std::string())});
                }
                set.Difficulty.push_back(std::move(difficulty));
            }
            table.Skin.push_back(std::move(set));
        }
    } catch (const nlohmann::json::exception&) {
        // A missing "name", "Difficulty" or "item", or a value of the wrong type, throws; the
        // part-built table is dropped rather than returned half filled.
        return std::nullopt;
    }
    return table;
}
