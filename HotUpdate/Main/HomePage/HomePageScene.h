#pragma once

#include <string>

// The home hub's place in its package.
inline const std::string HomePageScenePath = "HotUpdate/Enlightenment/Main/HomePage.scene";

void RegisterHomePageScene();
