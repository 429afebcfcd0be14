#pragma once

#include <array>

// The scene names of fingertip escape, each a mode of the same game.
struct FingertipEscapeScenes {
    static constexpr const char* kPlain = "FingertipEscape";
    static constexpr const char* kRedGreen = "EscapeFire";
    static constexpr const char* kRedBlue = "BreakEncirclement";
    static constexpr std::array<const char*, 3> kAll{kPlain, kRedGreen, kRedBlue};
};

// Registers the one builder under each name, at the path of the name's row in the scene table.
void RegisterFingertipEscapeScenes();
