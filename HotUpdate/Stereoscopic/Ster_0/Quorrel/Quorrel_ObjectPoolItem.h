#pragma once

#include "Engine/Core/Handle.h"

namespace Engine {
class GameObject;
}

// One row of the pool: `amountToPool` copies of `objectToPool`, more on demand when `shouldExpand`.
struct Quorrel_ObjectPoolItem {
    Engine::Handle<Engine::GameObject> objectToPool;
    bool shouldExpand = false;
    int amountToPool = 0;
};
