#pragma once

#include <array>

// The raster selection screen, opened from the home page.
struct RasterSetScenes {
    static constexpr const char* kRasterSet = "RasterSet";
    static constexpr std::array<const char*, 1> kAll{kRasterSet};
};

// Registers the builder under each name, at the path of the name's row in the scene table.
void RegisterRasterSetScenes();
