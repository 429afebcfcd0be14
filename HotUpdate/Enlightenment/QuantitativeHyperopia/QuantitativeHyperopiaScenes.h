#pragma once

#include <array>

// The hyperopia quantification drill, opened from the special-team page.
struct QuantitativeHyperopiaScenes {
    static constexpr const char* kDrill = "QuantitativeHyperopia";
    static constexpr std::array<const char*, 1> kAll{kDrill};
};

// Registers the builder under each name, at the path of the name's row in the scene table.
void RegisterQuantitativeHyperopiaScenes();
