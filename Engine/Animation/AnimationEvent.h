#pragma once

#include <string>

namespace Engine {

// A named call at a time of a clip, with the arguments it passes.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

struct AnimationEventArgs {
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    float time = 0.0f;  // the event's time in its clip
    std::string clipName;
    std::string stateName;
};

// Implemented by components that handle animation events. The animator offers every event to each component
// of its object that implements this, in component order; return whether the name was yours.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const std::string& name, const AnimationEventArgs& args) = 0;
};

}  // namespace Engine
