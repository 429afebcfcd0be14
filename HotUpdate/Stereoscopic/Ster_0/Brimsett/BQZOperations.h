#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZArgument.h"

#include <string_view>

namespace Engine {
class GameObject;
}

namespace BrimsettGame {

// The operations items, enemies and power-ups call by name: a fixed table of the arena's operations, each entry the
// name, the component kind that has it and how it is called. A call reaches every component of the target object
// that has an operation of that name; the controller and the player each register their own SetSpeedMultiplier,
// ToggleImmortal and ToggleKiller, so a call reaches the one on the object it is sent to. Nothing else is callable.
class BQZOperations {
public:
    // The number of components that took the call; 0 when the target is gone or none has the operation.
    static int Send(Engine::GameObject* target, std::string_view name, const BQZArgument& argument = {});
    // Whether any component kind registers `name`.
    static bool Known(std::string_view name);
};

}  // namespace BrimsettGame
