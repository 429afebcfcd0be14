#pragma once

// The eye-muscle training's one scene.
struct EyeMuscleScenes {
    static constexpr const char* kScene = "EyeMuscle";
};

void RegisterEyeMuscleScenes();
