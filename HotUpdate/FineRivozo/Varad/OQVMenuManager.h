#pragma once

#include "Engine/Core/Component.h"

namespace Ostrovane {

// The menu scene's start button: into the game scene of the menu's mode.
class OQVMenuManager : public Engine::Component {
public:
    void ClickOnStartButton();
};

}  // namespace Ostrovane
