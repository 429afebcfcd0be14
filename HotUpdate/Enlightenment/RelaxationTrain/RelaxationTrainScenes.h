#pragma once

#include <array>

// The relaxation course player: every relaxation course card enters it.
struct RelaxationTrainScenes {
    static constexpr const char* kRelaxationTrain = "RelaxationTrain";
    static constexpr std::array<const char*, 1> kAll{kRelaxationTrain};
};

// Registers the builder under each name, at the path of the name's row in the scene table.
void RegisterRelaxationTrainScenes();
