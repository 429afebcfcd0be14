/*
 * Holds the self-test's scene name and declares the function that registers it.
 */
#pragma once

#include <array>

// The visual-fatigue self-test's scene.
struct VisualFatigueTestScenes {
    static constexpr const char* kTest = "VisualFatigueTest";
    static constexpr std::array<const char*, 1> kAll{kTest};
};

void RegisterVisualFatigueTestScenes();
