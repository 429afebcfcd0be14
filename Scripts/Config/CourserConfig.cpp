/*
 * Converts courses and modules to and from JSON for both the plain and the ordered nlohmann types.
 * The work sits in templates private to this source, and the overloads at the end only forward to
 * them, which lets the header get by with the library's forward declarations. A module handles its
 * courses through the same course templates.
 */
#include "Scripts/Config/CourserConfig.h"

#include <nlohmann/json.hpp>

namespace {

// A missing key or a null keeps the member's default.
template <class Json, class T>
void ReadOptional(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    // A value that does not convert throws type_error from here, and the fields read before it
    // keep their new values.
    it->get_to(out);
}

template <class Json>
void WriteCourse(Json& j, const CourserConfig::Course& c) {
    j = Json::object();
    j["id"] = c.id;
    j["name"] = c.name;
    j["sceneName"] = c.sceneName;
    j["video"] = c.video;
    j["coverImg"] = c.coverImg;
    j["imagesTexts"] = c.imagesTexts;
    j["trainTime"] = c.trainTime;
    j["type"] = c.type;
}

template <class Json>
void ReadCourse(const Json& j, CourserConfig::Course& c) {
    // Clears the target first, so a reused object keeps nothing from an earlier read. A null then
    // yields a default course.
    c = {};
    if (j.is_null()) return;
    ReadOptional(j, "id", c.id);
    ReadOptional(j, "name", c.name);
    ReadOptional(j, "sceneName", c.sceneName);
    ReadOptional(j, "video", c.video);
    ReadOptional(j, "coverImg", c.coverImg);
    ReadOptional(j, "imagesTexts", c.imagesTexts);
    ReadOptional(j, "trainTime", c.trainTime);
    ReadOptional(j, "type", c.type);
}

template <class Json>
void WriteModule(Json& j, const CourserConfig::Module& m) {
    j = Json::object();
    j["moduleName"] = m.moduleName;
    j["coverImg"] = m.coverImg;
    j["audio"] = m.audio;
    j["trainingGuideImg"] = m.trainingGuideImg;
    // Starts as an array, so a module without courses writes [] and not null.
    Json list = Json::array();
    for (const auto& c : m.courseList) {
        Json item;
        WriteCourse(item, c);
        list.push_back(std::move(item));
    }
    j["courseList"] = std::move(list);
}

template <class Json>
void ReadModule(const Json& j, CourserConfig::Module& m) {
    m = {};
    if (j.is_null()) return;
    ReadOptional(j, "moduleName", m.moduleName);
    ReadOptional(j, "coverImg", m.coverImg);
    ReadOptional(j, "audio", m.audio);
    ReadOptional(j, "trainingGuideImg", m.trainingGuideImg);
    auto it = j.find("courseList");
    if (it == j.end() || it->is_null()) return;
    // Iterating over an object would visit its values as if they were courses, hence the check. It
    // throws the library's own type_error with id 302, so callers meet the same exception type as
    // for a bad field.
    if (!it->is_array()) {
        throw Json::type_error::create(302, "courseList must be an array", &*it);
    }
    for (const auto& item : *it) {
        // A null entry still adds a default course, which keeps positions in the list equal to
        // those in the JSON.
        CourserConfig::Course c;
        ReadCourse(item, c);
        m.courseList.push_back(std::move(c));
    }
}

}  // namespace

void to_json(nlohmann::json& j, const CourserConfig::Course& c) {
    WriteCourse(j, c);
}
void to_json(nlohmann::ordered_json& j, const CourserConfig::Course& c) {
    WriteCourse(j, c);
}
void from_json(const nlohmann::json& j, CourserConfig::Course& c) {
    ReadCourse(j, c);
}
void from_json(const nlohmann::ordered_json& j, CourserConfig::Course& c) {
    ReadCourse(j, c);
}

void to_json(nlohmann::json& j, const CourserConfig::Module& m) {
    WriteModule(j, m);
}
void to_json(nlohmann::ordered_json& j, const CourserConfig::Module& m) {
    WriteModule(j, m);
}
void from_json(const nlohmann::json& j, CourserConfig::Module& m) {
    ReadModule(j, m);
}
void from_json(const nlohmann::ordered_json& j, CourserConfig::Module& m) {
    ReadModule(j, m);
}
