#include "HotUpdate/Enlightenment/Catalogue/CourseModuleListPlugin.h"

nlohmann::ordered_json CourseModuleListPlugin::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["type"] = type;
    return j;
}
