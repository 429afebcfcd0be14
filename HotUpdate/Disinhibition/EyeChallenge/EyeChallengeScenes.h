#pragma once

// The eye challenge's one scene, in the "EyeChallenge" package.
struct EyeChallengeScenes {
    static constexpr const char* kMain = "EyeChallenge";
};

void RegisterEyeChallengeScenes();
