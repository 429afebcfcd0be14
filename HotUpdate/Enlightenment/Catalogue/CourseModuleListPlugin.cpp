/*
 * Turns the request's catalogue type into a JSON object, so type 2 gives {"type":2}.
 */
#include "HotUpdate/Enlightenment/Catalogue/CourseModuleListPlugin.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json CourseModuleListPlugin::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["type"] = type;
    return j;
}
