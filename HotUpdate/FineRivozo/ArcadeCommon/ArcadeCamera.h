#pragma once

#include "Engine/Core/Math/Color.h"

namespace Engine {
class Camera;
}

// The main camera of a 2D arcade scene: orthographic, `halfHeight` world units above and below its centre, cleared
// to `background`, at (0, 0, -10) with the scene's audio listener.
class ArcadeCamera {
public:
    ArcadeCamera() = delete;

    static Engine::Camera* Make(float halfHeight, Engine::Color background);
};
