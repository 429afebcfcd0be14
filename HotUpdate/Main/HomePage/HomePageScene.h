#pragma once

#include <string>

// The home hub's place in its package.
inline const std::string HomePageScenePath = "HotUpdate/Enlightenment/Main/HomePage.scene";

// Registers the home hub's builder under "HomePage".
void RegisterHomePageScene();
