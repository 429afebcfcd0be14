#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"

#include <vector>

namespace Engine {
class GameObject;
}

// One environment: its ground colour and its path templates in play order (kind k is listPath[k]). As a pool it
// holds every copy made for the environment, with the kind of each in listKind, so a copy is handed out only for
// its own kind however the kinds were asked for.
struct VovIradaEnvironmentPath {
    Engine::Color groundColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<Engine::Handle<Engine::GameObject>> listPath;
    std::vector<int> listKind;
};
