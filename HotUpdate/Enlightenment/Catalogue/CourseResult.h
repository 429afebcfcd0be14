#pragma once

#include "Scripts/Config/CourserConfig.h"

#include <string_view>
#include <vector>

// The `data` of a course list reply: the modules of one catalogue, in display order.
struct CourseResult {
    std::vector<CourserConfig::Module> moduleList;

    // Reads a whole reply ({"code", "msg", "data": {"moduleList": [...]}}). A missing or null `data`, `moduleList`
    // or `courseList` reads as an empty list; text that is no such reply throws nlohmann::json::exception.
    static CourseResult FromReply(std::string_view replyText);
};
