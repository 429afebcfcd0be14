#pragma once

// Compare sizes' one scene, in the "CompareSizes" package.
struct CompareSizesScenes {
    static constexpr const char* kMain = "CompareSizes";
};

void RegisterCompareSizesScenes();
