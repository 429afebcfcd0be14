#pragma once

// Symbolic gathering's one scene, in the "SymbolicGathering" package.
struct SymbolicGatheringScenes {
    static constexpr const char* kMain = "SymbolicGathering";
};

void RegisterSymbolicGatheringScenes();
