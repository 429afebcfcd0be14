#pragma once

#include <string>

// One grid size the start panel offers.
struct GridConfig {
    std::string gridName;
    int gridX = 2;  // rows
    int gridY = 2;  // columns
};
