#pragma once

// Animal grows' one scene, in the "AnimalGrows" package.
struct AnimalGrowsScenes {
    static constexpr const char* kMain = "AnimalGrows";
};

void RegisterAnimalGrowsScenes();
