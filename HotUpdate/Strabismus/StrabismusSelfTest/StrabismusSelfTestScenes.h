#pragma once

#include <array>

// The self-test's scenes: the flat one the home page opens and its split-screen form, which a scene name with "VR"
// selects.
struct StrabismusSelfTestScenes {
    static constexpr const char* kFlat = "StrabismusSelfTest";
    static constexpr const char* kSplitScreen = "StrabismusSelfTestVR";
    static constexpr std::array<const char*, 2> kAll{kFlat, kSplitScreen};
};

void RegisterStrabismusSelfTestScenes();
