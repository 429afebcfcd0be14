/*
 * Reads a JSON course seed into typed modules, a digest of its exact bytes and a list of local
 * media, and can give the text back with its media URLs moved to another base. Parse itself fails
 * only on text that is not JSON: a wrong shape is kept in _shapeError with no modules, while the
 * media and text stay usable. Rewritten edits the stored text, not the parsed tree, so everything
 * outside the replaced bases keeps its bytes. NormaliseBase refuses bases that would break that
 * text.
 */
#include "Server/Seed/CourseSeed.h"

#include "Engine/Net/Sha256.h"
#include "Engine/Net/Url.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace Lumora::Server {
namespace {

// Ordered: the media are listed in the order the file names them.
using Json = nlohmann::ordered_json;

// A missing optional key succeeds and leaves `out` as it was, but a present one must still be a
// string, so null is refused. Emptiness matters only for required keys.
bool ReadString(const Json& object, const char* key, std::string& out, bool required, std::string& error,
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

// There is no optional form, and a number written as 90.0 is refused because the parser stores it
// as a float.
bool ReadInt(const Json& object, const char* key, std::int64_t& out, std::string& error, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        error = where + ": \"" + key + "\" must be an integer";
        return false;
    }
    out = found->get<std::int64_t>();
    return true;
}

bool ReadCourse(const Json& item, CourseRecord& course, std::string& error, const std::string& where) {
    if (!item.is_object()) {
        error = where + ": a course must be an object";
        return false;
    }
    // The chain stops at the first bad field, so `error` names that one and the course may be half
    // filled.
    return ReadInt(item, "id", course.Id, error, where) && ReadString(item, "name", course.Name, true, error, where) &&
           ReadString(item, "sceneName", course.SceneName, true, error, where) &&
           ReadString(item, "video", course.Video, false, error, where) &&
           ReadString(item, "coverImg", course.CoverImg, false, error, where) &&
           ReadString(item, "imagesTexts", course.ImagesTexts, false, error, where) &&
           ReadInt(item, "trainTime", course.TrainTime, error, where) &&
           ReadInt(item, "type", course.Type, error, where);
}

// Flattens the catalogues into one list in which each module carries its catalogue's type. Modules
// are appended as they are read, so a failure leaves the earlier ones in place and Parse clears
// them.
bool ReadModules(const Json& root, std::vector<CourseModuleRecord>& modules, std::string& error) {
    if (!root.is_object() || !root.contains("catalogues") || !root["catalogues"].is_array()) {
        error = "seed: expected an object with a \"catalogues\" array";
        return false;
    }
    // Declared outside the loops, so an id must be unique in the whole seed: id 7 in catalogue 1
    // and again in catalogue 3 is an error.
    std::set<std::int64_t> ids;
    for (const Json& catalogue : root["catalogues"]) {
        std::int64_t type = 0;
        if (!catalogue.is_object()) {
            error = "catalogue: a catalogue must be an object";
            return false;
        }
        if (!ReadInt(catalogue, "type", type, error, "catalogue")) return false;
        const std::string where = "catalogue " + std::to_string(type);
        if (type < 1 || type > 5) {
            error = where + ": type must be 1 to 5";
            return false;
        }
        if (!catalogue.contains("modules") || !catalogue["modules"].is_array()) {
            error = where + ": \"modules\" must be an array";
            return false;
        }
        for (const Json& entry : catalogue["modules"]) {
            CourseModuleRecord module;
            module.CatalogueType = static_cast<int>(type);
            if (!entry.is_object()) {
                error = where + ": a module must be an object";
                return false;
            }
            if (!ReadString(entry, "moduleName", module.ModuleName, true, error, where) ||
                !ReadString(entry, "coverImg", module.CoverImg, false, error, where) ||
                !ReadString(entry, "audio", module.Audio, false, error, where) ||
                !ReadString(entry, "trainingGuideImg", module.TrainingGuideImg, false, error, where)) {
                return false;
            }
            const std::string moduleWhere = where + " module \"" + module.ModuleName + "\"";
            if (!entry.contains("courseList") || !entry["courseList"].is_array()) {
                error = moduleWhere + ": \"courseList\" must be an array";
                return false;
            }
            for (const Json& item : entry["courseList"]) {
                CourseRecord course;
                if (!ReadCourse(item, course, error, moduleWhere)) return false;
                if (!ids.insert(course.Id).second) {
                    error = moduleWhere + ": course id " + std::to_string(course.Id) + " is used twice";
                    return false;
                }
                module.Courses.push_back(std::move(course));
            }
            modules.push_back(std::move(module));
        }
    }
    return true;
}

std::string LabelOf(const Json& object) {
    for (const char* key : {"name", "moduleName"}) {
        auto it = object.find(key);
        if (it != object.end() && it->is_string()) return it->get<std::string>();
    }
    return "";
}

// Walks the whole tree whatever its shape, so media are found even when ReadModules refused it.
// Only strings that are values of an object count; those directly in an array are passed over. A
// path named twice is listed once, with the label and key of its first use.
void CollectMedia(const Json& j, std::vector<CourseSeed::Media>& out, std::set<std::string>& seen) {
    if (j.is_array()) {
        for (const Json& v : j) CollectMedia(v, out, seen);
        return;
    }
    if (!j.is_object()) return;
    // The slash keeps out URLs that merely begin with the same characters, such as a longer port
    // number.
    const std::string prefix = std::string(CourseSeed::kLocalBase) + "/";
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it->is_string()) {
            CollectMedia(*it, out, seen);
            continue;
        }
        const std::string& url = it->get_ref<const std::string&>();
        if (!url.starts_with(prefix)) continue;
        std::string path = url.substr(prefix.size());
        if (!seen.insert(path).second) continue;
        out.push_back({std::move(path), LabelOf(j), it.key()});
    }
}

}  // namespace

std::optional<CourseSeed> CourseSeed::Parse(std::string text, std::string& error) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "the course seed is not valid JSON";
        return std::nullopt;
    }
    CourseSeed seed;
    Engine::Sha256 hash;
    // Hashed before the text is moved into the seed below. The digest covers the raw bytes, so
    // even a change of whitespace alters it.
    hash.Update(text.data(), text.size());
    seed._digest = hash.HexDigest();
    if (!ReadModules(root, seed._modules, seed._shapeError)) seed._modules.clear();
    std::set<std::string> seen;
    CollectMedia(root, seed._media, seen);
    seed._text = std::move(text);
    return seed;
}

std::optional<CourseSeed> CourseSeed::LoadFile(const std::string& path, std::string& error) {
    // Binary mode keeps line endings as they are, so the digest and the stored text match the
    // file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "seed: cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<CourseSeed> seed = Parse(text.str(), error);
    if (!seed) error = path + ": " + error;
    return seed;
}

std::string CourseSeed::Rewritten(std::string_view contentBase) const {
    if (contentBase.empty()) return _text;
    // A string value starts right after a quote; the local base must end there or continue with a path.
    const std::string needle = "\"" + std::string(kLocalBase);
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t hit = _text.find(needle, pos);
        if (hit == std::string::npos) break;
        const size_t after = hit + needle.size();
        const bool whole = after < _text.size() && (_text[after] == '/' || _text[after] == '"');
        out.append(_text, pos, hit - pos);
        if (whole) {
            out += '"';
            out += contentBase;
        } else {
            out += needle;
        }
        // The search resumes after the match in the source text, so an inserted base is never
        // searched again, even if it contains the local one.
        pos = after;
    }
    out.append(_text, pos, std::string::npos);
    return out;
}

std::optional<std::string> CourseSeed::NormaliseBase(std::string_view base) {
    // The base goes into JSON text as it stands: nothing that could end or escape a string.
    for (char c : base) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\') return std::nullopt;
    }
    const std::optional<Engine::ParsedUrl> url = Engine::ParseUrl(base);
    if (!url || url->Host.empty() || (url->Scheme != "http" && url->Scheme != "https")) return std::nullopt;
    // The parser reads the scheme case-blind; the base is written in lower case like every URL of the seed.
    if (!base.starts_with(url->Scheme + "://")) return std::nullopt;
    std::string out(base);
    while (out.ends_with('/')) out.pop_back();
    return out;
}

}  // namespace Lumora::Server
