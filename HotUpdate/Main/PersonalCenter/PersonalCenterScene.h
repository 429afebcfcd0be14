#pragma once

#include <string>

// The personal centre's place in its package.
inline const std::string PersonalCenterScenePath = "HotUpdate/Enlightenment/Main/PersonalCenter.scene";

// Registers the personal centre's builder under "PersonalCenter".
void RegisterPersonalCenterScene();
