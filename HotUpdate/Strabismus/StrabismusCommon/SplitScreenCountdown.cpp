/*
 * Plays the spoken and pictured countdown through callbacks the training supplies, and separately
 * restricts drawing to one eye's camera. An unset callback is skipped while the waits still run,
 * so the timing stays the same.
 */
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"

#include <string>

namespace {
constexpr int kDefaultLayerOnly = 1;
constexpr int kNothing = 0;
}  // namespace

// Taken by value so the coroutine keeps its own callbacks across the waits, even when the caller's
// object is gone. The final 1 is held for a full second too.
Engine::Routine SplitScreenCountdown::Count(SplitScreenCountdown steps) {
    if (steps.PlayVoice) steps.PlayVoice(kPlaceVoice);
    if (!steps.PlaceSprite.empty() && steps.ShowSprite) steps.ShowSprite(steps.PlaceSprite);
    co_await Engine::Seconds(steps.PlaceSeconds);
    for (int t = kFrom; t >= 1; --t) {
        const std::string name = std::to_string(t);
        if (steps.PlayVoice) steps.PlayVoice(name);
        if (steps.ShowSprite) steps.ShowSprite(name);
        co_await Engine::Seconds(kStepSeconds);
    }
}

bool SplitScreenCountdown::ShowOnlyEye(int eye, Engine::Camera* left, Engine::Camera* right) {
    if (eye != 0 && eye != 1) {
        Engine::Log::Error("Eye数据出错:" + std::to_string(eye));
        return false;
    }
    // For eye 0 the left mask becomes 1 and the right 0; a null camera is skipped.
    if (left) left->SetCullingMask(eye == 0 ? kDefaultLayerOnly : kNothing);
    if (right) right->SetCullingMask(eye == 1 ? kDefaultLayerOnly : kNothing);
    return true;
}
