#pragma once

#include <array>

// The astigmatism-dial self-test, opened from the home page.
struct AstigmatismSelfTestScenes {
    static constexpr const char* kSelfTest = "AstigmatismSelfTest";
    static constexpr std::array<const char*, 1> kAll{kSelfTest};
};

// Registers the builder under each name, at the path of the name's row in the scene table.
void RegisterAstigmatismSelfTestScenes();
