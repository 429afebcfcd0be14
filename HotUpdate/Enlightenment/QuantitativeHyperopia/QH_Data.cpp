/*
 * Converts drill records to JSON text and back for the stored history. Both directions use the
 * same keys, so a field renamed or added on one side needs the same change on the other. Reading
 * is all or nothing: one bad row rejects the whole text.
 */
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_Data.h"

#include <nlohmann/json.hpp>

std::string QH_Response::ToJson() const {
    // The ordered variant writes the keys in the order they are assigned below, instead of sorting
    // them by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QH_Data& d : Datas) {
        nlohmann::ordered_json row;
        row["VersionDropdown"] = d.VersionDropdown;
        row["DistanceDropdown"] = d.DistanceDropdown;
        row["PlanDropdown"] = d.PlanDropdown;
        row["EyeDropdown"] = d.EyeDropdown;
        row["EyeDistanceDropdown"] = d.EyeDistanceDropdown;
        row["TextureCount"] = d.TextureCount;
        row["TrueCount"] = d.TrueCount;
        row["FalseCount"] = d.FalseCount;
        row["DateTime"] = d.DateTime;
        list.push_back(std::move(row));
    }
    nlohmann::ordered_json json;
    json["Datas"] = std::move(list);
    return json.dump();
}

std::optional<QH_Response> QH_Response::FromJson(std::string_view text) {
    // The false argument makes malformed text come back as a discarded value instead of throwing.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto datas = json.find("Datas");
    if (datas == json.end() || !datas->is_array()) return std::nullopt;
    QH_Response response;
    try {
        for (const nlohmann::json& row : *datas) {
            QH_Data d;
            d.VersionDropdown = row.at("VersionDropdown").get<std::string>();
            d.DistanceDropdown = row.at("DistanceDropdown").get<std::string>();
            d.PlanDropdown = row.at("PlanDropdown").get<std::string>();
            d.EyeDropdown = row.at("EyeDropdown").get<std::string>();
            d.EyeDistanceDropdown = row.at("EyeDistanceDropdown").get<std::string>();
            d.TextureCount = row.at("TextureCount").get<int>();
            d.TrueCount = row.at("TrueCount").get<int>();
            d.FalseCount = row.at("FalseCount").get<int>();
            d.DateTime = row.at("DateTime").get<std::string>();
            response.Datas.push_back(std::move(d));
        }
    } catch (const nlohmann::json::exception&) {
        // A missing key or a value of the wrong type lands here through at() or get(); the rows
        // read so far are dropped.
        return std::nullopt;
    }
    return response;
}
