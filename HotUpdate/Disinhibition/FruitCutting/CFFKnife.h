#pragma once

#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Animator;
}

// Fruit cutting's knife: a tap plays its chop from the start; the chop's last frame turns the animator off again, so
// the knife rests above the fruits' path until the next tap.
class CFFKnife : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    static constexpr const char* kChop = "KnifeAnimation";

    Engine::Handle<Engine::Animator> Knife;

    void Swing();
    void CloseAnimator();

    bool OnAnimationEvent(const std::string& name, const Engine::AnimationEventArgs& args) override;
};
