#pragma once

#include "Engine/Core/Handle.h"

namespace Engine {
class GameObject;
}

namespace BrimsettGame {

// A template the arena spawns, and its weight among the others of its table.
struct BQZSpawn {
    Engine::Handle<Engine::GameObject> spawnObject;
    int spawnChance = 1;
};

}  // namespace BrimsettGame
