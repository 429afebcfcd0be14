#pragma once

// Orchard harvest's one scene, in the "OrchardHarvest" package.
struct OrchardHarvestScenes {
    static constexpr const char* kMain = "OrchardHarvest";
};

void RegisterOrchardHarvestScenes();
