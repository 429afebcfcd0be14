/*
 * Parses a course list reply step by step, giving up early with an empty list where a level is
 * absent or null.
 */
#include "HotUpdate/Enlightenment/Catalogue/CourseResult.h"

#include <nlohmann/json.hpp>

CourseResult CourseResult::FromReply(std::string_view replyText) {
    using Json = nlohmann::json;
    const Json reply = Json::parse(replyText);
    CourseResult result;
    auto data = reply.find("data");
    if (data == reply.end() || data->is_null()) return result;
    auto list = data->find("moduleList");
    if (list == data->end() || list->is_null()) return result;
    // Without this check the loop would also accept an object, walking its values as if they were
    // modules.
    if (!list->is_array()) throw Json::type_error::create(302, "moduleList must be an array", &*list);
    result.moduleList.reserve(list->size());
    for (const Json& item : *list) result.moduleList.push_back(item.get<CourserConfig::Module>());
    return result;
}
