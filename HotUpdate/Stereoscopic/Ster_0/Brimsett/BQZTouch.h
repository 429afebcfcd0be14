#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZTouchFunction.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace BrimsettGame {

// What items and enemies do when touched: each touch function with a name, in order, is called on the toucher
// ("TouchTarget", with the toucher's transform) or on the first object tagged with its target tag (with its number).
struct BQZTouch {
    // `errorOnEmptyTag`: an entry with no target tag is logged as an error (the enemies' rule) instead of skipped.
    static void Run(const std::vector<Types::BQZTouchFunction>& functions, Engine::GameObject& toucher,
                    bool errorOnEmptyTag);
};

}  // namespace BrimsettGame
