/*
 * Reads the course catalogues from a JSON file, checks them and hands them to the store. LoadFile
 * reads the bytes, Parse turns them into module records plus a digest, and ApplyTo passes both on.
 * Parsing is all or nothing: the first problem ends it without a seed, so a half-read list cannot
 * reach the store.
 */
#include "Server/Catalogue/CourseSeed.h"

#include "Server/Security/Secrets.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace Lumora::Server {
namespace {

using nlohmann::json;

// A missing optional key succeeds and leaves out as it was. A required string must be present and
// not empty, while an optional one may be "". A value of another type fails in both cases.
bool ReadString(const json& object, const char* key, std::string& out, bool required, std::string& error,
                const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) {
        if (!required) return true;
        error = where + ": missing \"" + key + "\"";
        return false;
    }
    if (!found->is_string()) {
        error = where + ": \"" + key + "\" must be a string";
        return false;
    }
    out = found->get<std::string>();
    if (required && out.empty()) {
        error = where + ": \"" + key + "\" is empty";
        return false;
    }
    return true;
}

// Integers are required throughout; 1.5 and "1" are refused, and there is no default for a missing
// key.
bool ReadInt(const json& object, const char* key, std::int64_t& out, std::string& error, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        error = where + ": \"" + key + "\" must be an integer";
        return false;
    }
    out = found->get<std::int64_t>();
    return true;
}

}  // namespace

std::optional<CourseSeed> CourseSeed::Parse(const std::string& text, std::string& error) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("catalogues") || !root["catalogues"].is_array()) {
        error = "seed: expected an object with a \"catalogues\" array";
        return std::nullopt;
    }
    CourseSeed seed;
    // Taken over the raw text, so even a change in whitespace gives a different digest.
    seed.Digest = Secrets::Sha256Hex(text);
    // Shared by all catalogues in the file: a course id may occur once overall, not once per type
    // or module.
    std::set<std::int64_t> ids;
    for (const json& catalogue : root["catalogues"]) {
        std::int64_t type = 0;
        if (!catalogue.is_object() || !ReadInt(catalogue, "type", type, error, "catalogue")) return std::nullopt;
        std::string where = "catalogue " + std::to_string(type);
        // Has to precede the cast to int below. The bounds equal CourseCatalogue's kFirstType and
        // kLastType and must move with them, or seeded types could not be served.
        if (type < 1 || type > 5) {
            error = where + ": type must be 1 to 5";
            return std::nullopt;
        }
        if (!catalogue.contains("modules") || !catalogue["modules"].is_array()) {
            error = where + ": \"modules\" must be an array";
            return std::nullopt;
        }
        for (const json& entry : catalogue["modules"]) {
            CourseModuleRecord module;
            module.CatalogueType = static_cast<int>(type);
            if (!entry.is_object() || !ReadString(entry, "moduleName", module.ModuleName, true, error, where) ||
                !ReadString(entry, "coverImg", module.CoverImg, false, error, where) ||
                !ReadString(entry, "audio", module.Audio, false, error, where) ||
                !ReadString(entry, "trainingGuideImg", module.TrainingGuideImg, false, error, where)) {
                // ReadString writes its own message, so an empty error means the entry was not an
                // object. This relies on the caller passing in an empty string.
                if (error.empty()) error = where + ": a module must be an object";
                return std::nullopt;
            }
            // Later messages name the module as well, for example: catalogue 2 module "Basics":
            // course id 7 is used twice.
            std::string moduleWhere = where + " module \"" + module.ModuleName + "\"";
            if (!entry.contains("courseList") || !entry["courseList"].is_array()) {
                error = moduleWhere + ": \"courseList\" must be an array";
                return std::nullopt;
            }
            for (const json& item : entry["courseList"]) {
                CourseRecord course;
                if (!item.is_object()) {
                    error = moduleWhere + ": a course must be an object";
                    return std::nullopt;
                }
                if (!ReadInt(item, "id", course.Id, error, moduleWhere) ||
                    !ReadString(item, "name", course.Name, true, error, moduleWhere) ||
                    !ReadString(item, "sceneName", course.SceneName, true, error, moduleWhere) ||
                    !ReadString(item, "video", course.Video, false, error, moduleWhere) ||
                    !ReadString(item, "coverImg", course.CoverImg, false, error, moduleWhere) ||
                    !ReadString(item, "imagesTexts", course.ImagesTexts, false, error, moduleWhere) ||
                    !ReadInt(item, "trainTime", course.TrainTime, error, moduleWhere) ||
                    !ReadInt(item, "type", course.Type, error, moduleWhere)) {
                    return std::nullopt;
                }
                // insert reports false in second when the id is already in the set.
                if (!ids.insert(course.Id).second) {
                    error = moduleWhere + ": course id " + std::to_string(course.Id) + " is used twice";
                    return std::nullopt;
                }
                module.Courses.push_back(std::move(course));
            }
            seed.Modules.push_back(std::move(module));
        }
    }
    return seed;
}

std::optional<CourseSeed> CourseSeed::LoadFile(const std::string& path, std::string& error) {
    // Binary mode keeps line endings as they are on disk, so the digest is the same on Windows and
    // elsewhere.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "seed: cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<CourseSeed> seed = Parse(text.str(), error);
    // Puts the file in front of Parse's message, as in "seed.json: catalogue 7: type must be 1 to
    // 5".
    if (!seed) error = path + ": " + error;
    return seed;
}

// Modules and digest go over in one call, so the store can record which text its catalogue came
// from. The result is the store's own.
bool CourseSeed::ApplyTo(IStore& store) const {
    return store.ReplaceCatalogue(Modules, Digest);
}

}  // namespace Lumora::Server
