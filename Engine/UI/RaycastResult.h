#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

class GameObject;

// One graphic under a screen point.
struct RaycastResult {
    Handle<Engine::GameObject> GameObject;
    Handle<Engine::Graphic> Graphic;
    Vector2 ScreenPosition;
    DrawOrderKey Order;

    bool IsValid() const { return GameObject.Alive(); }
};

}  // namespace Engine
