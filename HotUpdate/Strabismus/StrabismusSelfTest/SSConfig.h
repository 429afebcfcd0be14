#pragma once

#include <string>

// The results as the result panel shows them: each eye's hour and number as decimal text and its direction and
// degree words. Kept by the manager only; nothing stores or sends it.
struct SSConfig {
    std::string RightEyeTime;
    std::string RightEyeButton;
    std::string RightEyDirection;
    std::string RightEyeDegree;
    std::string LeftEyeTime;
    std::string LeftEyeButton;
    std::string LeftEyDirection;
    std::string LeftEyeDegree;
};
