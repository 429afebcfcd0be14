#pragma once

#include <string>

namespace BrimsettGame::Types {

// An operation an item or enemy calls when it is touched: on the first object tagged targetTag with
// functionParameter, or on the touching object itself (targetTag "TouchTarget") with the toucher's transform.
struct BQZTouchFunction {
    std::string functionName = "ChangeScore";
    std::string targetTag = "GameController";
    float functionParameter = 0.0f;
};

}  // namespace BrimsettGame::Types
