#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Renderer;
}

namespace Pellmire {

// A wall whose texture runs along the shaft while a run is in play and not paused. Painted on its own material each
// time it is shown, in the coloured modes.
class VQZObjectScrolling : public Engine::Component {
public:
    float scrollSpeed = 0.5f;
    Engine::Handle<Engine::Renderer> _renderer;

    void OnEnable() override;
    void Update() override;
};

}  // namespace Pellmire
