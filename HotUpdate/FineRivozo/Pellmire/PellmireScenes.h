#pragma once

#include <array>

// The scene names of the wall flip, each a mode of the same game in the "Pellmire" package.
struct PellmireScenes {
    static constexpr const char* kPlain = "Pellmire";
    static constexpr const char* kBlueRed = "ZozozezIraze";
    static constexpr const char* kGreenRed = "VazudazizAvizida";
    static constexpr std::array<const char*, 3> kAll{kPlain, kBlueRed, kGreenRed};
};

// Registers the one builder under each name, at the path of the name's row in the scene table.
void RegisterPellmireScenes();
