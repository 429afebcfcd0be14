#pragma once

#include <nlohmann/json_fwd.hpp>

// The body of the course list request: which catalogue's list to send.
struct CourseModuleListPlugin {
    int type = 0;

    nlohmann::ordered_json ToJson() const;
};
