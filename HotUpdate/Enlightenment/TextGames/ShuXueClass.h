#pragma once

#include <string>

// One generated arithmetic item.
struct ShuXueClass {
    std::string name;        // the equation, e.g. "3+4=7"
    std::string connet;      // the range text
    std::string provenance;  // the hint: "计算提示：" and the question
};
