#pragma once

#include <string>

// The first scene of the process: it holds the boot component (and, with the shell, the persistent shell object).
const std::string& BootSceneName();
void RegisterBootScene();
