#pragma once

#include <string>

// The login screen's place in its package.
inline const std::string LoginRegisterScenePath = "HotUpdate/Enlightenment/Main/LoginRegister.scene";

void RegisterLoginRegisterScene();
