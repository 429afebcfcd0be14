#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine {

class Camera;

// Clips its subtree to its own rect: the raycast ignores graphics where the point lies outside the mask (a
// scroll view's viewport), and a render backend scissors to it.
class RectMask2D : public UIBehaviour {
public:
    RectMask2D() { AddRole(kRectMask); }

    bool Contains(Vector2 screenPoint, const Camera* eventCamera) const;
};

}  // namespace Engine
