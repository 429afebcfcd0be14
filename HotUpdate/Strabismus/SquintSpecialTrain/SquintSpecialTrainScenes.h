#pragma once

// The squint three-line training's one scene.
struct SquintSpecialTrainScenes {
    static constexpr const char* kScene = "SquintSpecialTrain";
};

void RegisterSquintSpecialTrainScenes();
