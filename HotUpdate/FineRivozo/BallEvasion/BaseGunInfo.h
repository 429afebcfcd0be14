#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"

namespace Corvath {

// One wall template, measured when a corridor is built.
struct BaseGunInfo {
    // Position in the template list.
    int index = 0;
    // The template; in a placed wall's record, the placed wall itself.
    Engine::Handle<Engine::GameObject> gunTemplate;
    // World length: sprite rect height over pixels per unit, times the template's world scale along y.
    float length = 0.0f;
};

}  // namespace Corvath
