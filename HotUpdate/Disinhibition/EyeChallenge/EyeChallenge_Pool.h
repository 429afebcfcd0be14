#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"

#include <deque>

// The cells of one grid: inactive cells wait in a first-in first-out queue, so cells go back and come out in the
// grid's child order and a cell's array position stays its layout position.
class EyeChallenge_Pool : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> Item;  // the cell template
    std::deque<Engine::Handle<Engine::GameObject>> Pool;

    // A queued cell made active, else a new copy of the template under this grid.
    Engine::GameObject* Take();
    void Return(Engine::GameObject* cell);
};
