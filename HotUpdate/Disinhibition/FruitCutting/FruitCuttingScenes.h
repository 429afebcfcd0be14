#pragma once

#include <array>

// Fruit cutting's scenes, in the "FruitCutting" package: the plain game and the one for red/blue glasses, which
// paints every fruit (the painted scenes are those whose name contains "All").
struct FruitCuttingScenes {
    static constexpr const char* kPlain = "FruitCutting";
    static constexpr const char* kRedBlue = "FruitCuttingAll";
    static constexpr std::array<const char*, 2> kAll{kPlain, kRedBlue};
    static constexpr const char* kPaintedMark = "All";
};

void RegisterFruitCuttingScenes();
