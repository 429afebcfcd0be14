#pragma once

#include "Engine/Core/Routine.h"

#include <functional>
#include <string>

namespace Engine {
class Camera;
}

// The twelve-second countdown with which the split-screen strabismus trainings begin a run, while the child puts
// the phone into the viewer: the placement voice, a wait for it, then 12 down to 1, a voice and a sprite each,
// one second apart. What comes before and after it differs per training and stays with the training.
class SplitScreenCountdown {
public:
    static constexpr const char* kPlaceVoice = "ST_VR请将手机放置";
    static constexpr int kFrom = 12;
    static constexpr float kStepSeconds = 1.0f;

    // Plays the voice of that name.
    std::function<void(const std::string&)> PlayVoice;
    // Shows the countdown sprite of that name (none when there is no such sprite).
    std::function<void(const std::string&)> ShowSprite;
    // How long the placement voice is waited for.
    float PlaceSeconds = 0.0f;
    // A sprite shown with the placement voice; none when empty.
    std::string PlaceSprite;

    // Awaitable from a training's own run: `co_await SplitScreenCountdown::Count(steps);`.
    static Engine::Routine Count(SplitScreenCountdown steps);

    // Shuts the other eye out: eye 0 keeps only the left camera drawing the default layer, eye 1 only the right
    // one. Any other eye is logged as an error and leaves both masks as they are; false then.
    static bool ShowOnlyEye(int eye, Engine::Camera* left, Engine::Camera* right);
};
