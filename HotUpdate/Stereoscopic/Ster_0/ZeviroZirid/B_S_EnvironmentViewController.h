#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class RectTransform;
}

// The environment list: slides in from above when shown and is put back above when hidden.
class B_S_EnvironmentViewController : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> environmentItemScrollView;

    void OnShow();
    void OnDisable() override;
    void CloseEnvironmentViewBtn();
};
