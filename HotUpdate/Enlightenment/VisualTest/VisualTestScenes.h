#pragma once

#include <array>

// The visual-acuity self-test, opened from the home page.
struct VisualTestScenes {
    static constexpr const char* kVisualTest = "VisualTest";
    static constexpr std::array<const char*, 1> kAll{kVisualTest};
};

// Registers the builder under each name, at the path of the name's row in the scene table.
void RegisterVisualTestScenes();
