#pragma once

#include <string>

// The first scene of the process: the persistent shell and the boot component. It is built in, and also has a
// row in the scene table, so entering it again through the switcher finds the shell already there.
const std::string& BootSceneName();
void RegisterBootScene();
