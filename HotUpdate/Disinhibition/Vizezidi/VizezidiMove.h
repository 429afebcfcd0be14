#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseColliderDrag.h"

class VizezidiGameManager;

namespace Engine {
class SpriteRenderer;
}

// The piece the player drags: pressed, it follows the pointer; let go, it stays where it is.
class VizezidiMove : public Engine::Component {
public:
    Engine::Handle<Engine::SpriteRenderer> sprite;
    Engine::Handle<VizezidiGameManager> Instance;

    void Update() override;

private:
    CourseColliderDrag _drag;
};
