#pragma once

#include "Engine/Core/Math/Color.h"

namespace Engine {
class Camera;
}

// The cameras of a split-screen training: one per eye on its half of the screen, both drawing the default layer,
// and a full-screen camera that draws nothing and turns screen points into world points (the audio listener sits
// on it). All orthographic, at the same place.
struct SplitScreenRig {
    Engine::Camera* Left = nullptr;
    Engine::Camera* Right = nullptr;
    Engine::Camera* Main = nullptr;

    static SplitScreenRig Build(float orthographicSize, Engine::Color background);
    // The one camera of a training's flat form, over the whole screen, with the audio listener.
    static Engine::Camera* Flat(float orthographicSize, Engine::Color background);
};
