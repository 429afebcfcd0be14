#pragma once

#include "Engine/Core/Handle.h"

#include <string>

namespace Engine {
class Image;
}

namespace BrimsettGame {

// An effect switched on by one operation of the controller and off again by another after `duration` seconds; its
// icon's fill shows the time left. With the defaults it doubles the score gain for 10 s.
struct BQZPowerup {
    std::string startFunction = "SetScoreMultiplier";
    float startParamater = 2.0f;
    float duration = 10.0f;
    float durationMax = 0.0f;
    std::string endFunction = "SetScoreMultiplier";
    float endParamater = 1.0f;
    Engine::Handle<Engine::Image> icon;
};

}  // namespace BrimsettGame
