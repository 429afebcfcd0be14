/*
 * Converts the scene table between JSON and records and builds the scene path of a row. The name
 * array links these tasks: a type is read as a name or as its index, written back as the name, and
 * used as a folder in the path. One bad row throws and thereby fails the read of the whole table.
 */
#include "Scripts/Model/Tables/NativeSceneConfig.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {
// The position is the numeric value of Type, so the order must match the enum; moving a name would
// change both numeric types and scene paths.
constexpr const char* kTypeNames[] = {"Amblyopia",     "Afterimage",   "Disinhibition", "FineRivozo",
                                      "RiradUdevor",   "Stereoscopic", "Simultaneous",  "PictureBook",
                                      "Enlightenment", "Strabismus",   "Myopia"};
constexpr int kTypeCount = static_cast<int>(sizeof(kTypeNames) / sizeof(kTypeNames[0]));
}  // namespace

const char* NativeSceneConfig::TypeName(Type t) {
    int i = static_cast<int>(t);
    // A value outside the array gets the first name instead of reading past its end.
    return i >= 0 && i < kTypeCount ? kTypeNames[i] : "Amblyopia";
}

// Takes 3 or "FineRivozo" for the same type, with names matched exactly. On false, as for -1, 11
// or an unlisted name, `out` is left unchanged.
bool NativeSceneConfig::TryParseType(const nlohmann::json& j, Type& out) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v < 0 || v >= kTypeCount) return false;
        out = static_cast<Type>(v);
        return true;
    }
    if (j.is_string()) {
        auto s = j.get<std::string>();
        for (int i = 0; i < kTypeCount; ++i) {
            if (s == kTypeNames[i]) {
                out = static_cast<Type>(i);
                return true;
            }
        }
    }
    return false;
}

void from_json(const nlohmann::json& j, NativeSceneConfig::Config& c) {
    c.ChinaSceneName = j.value("ChinaSceneName", std::string());
    // The fields read with at() are required and throw when absent; those read with value() fall
    // back to a default.
    c.SceneName = j.at("SceneName").get<std::string>();
    c.PackageName = j.at("PackageName").get<std::string>();
    c.SceneFilePath = j.at("SceneFilePath").get<std::string>();
    c.SubcontractingName = j.value("SubcontractingName", std::string());
    // A row without a type keeps the one `c` already has. SceneName is read earlier so that the
    // error can name the row.
    if (j.contains("type") && !NativeSceneConfig::TryParseType(j.at("type"), c.type)) {
        throw std::invalid_argument("scene '" + c.SceneName + "' has an unknown type");
    }
    c.IsPlayGameMusic = j.value("IsPlayGameMusic", false);
    c.IsHandleIn = j.value("IsHandleIn", false);
    c.IsLandscapeLeft = j.value("IsLandscapeLeft", false);
}

void to_json(nlohmann::json& j, const NativeSceneConfig::Config& c) {
    j = nlohmann::json{{"ChinaSceneName", c.ChinaSceneName},
                       {"SceneName", c.SceneName},
                       {"PackageName", c.PackageName},
                       {"SceneFilePath", c.SceneFilePath},
                       {"SubcontractingName", c.SubcontractingName},
                       {"type", NativeSceneConfig::TypeName(c.type)},
                       {"IsPlayGameMusic", c.IsPlayGameMusic},
                       {"IsHandleIn", c.IsHandleIn},
                       {"IsLandscapeLeft", c.IsLandscapeLeft}};
}

void from_json(const nlohmann::json& j, NativeSceneConfig& c) {
    c.Configs = j.at("Configs").get<std::vector<NativeSceneConfig::Config>>();
}

void to_json(nlohmann::json& j, const NativeSceneConfig& c) {
    j = nlohmann::json{{"Configs", c.Configs}};
}

// With type 3, sub-folder "A" and file "B" the path is "HotUpdate/FineRivozo/A/B". An empty
// sub-folder is left out together with its slash, giving "HotUpdate/FineRivozo/B".
std::string NativeSceneConfig::ScenePath(const Config& row) {
    std::string path = std::string("HotUpdate/") + TypeName(row.type) + "/";
    if (!row.SubcontractingName.empty()) path += row.SubcontractingName + "/";
    return path + row.SceneFilePath;
}
