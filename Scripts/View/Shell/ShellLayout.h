#pragma once

#include "Engine/Core/GameObject.h"

// Builds the persistent shell into the scene being built: a screen-space canvas above every scene's canvases
// carrying the facade, the panel stack and the scene switcher, with the four panels below it. Returns the root.
// Object paths (for buttons and tests): Shell/Package/..., Shell/System/..., Shell/WarmTip/..., Shell/Gaming/...
Engine::GameObject* BuildShell();

// Above the sorting order of any scene canvas.
inline constexpr int ShellSortingOrder = 30000;
