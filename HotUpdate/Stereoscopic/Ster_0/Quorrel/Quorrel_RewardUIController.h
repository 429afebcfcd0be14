#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

// The gift panel: counts the reward up one coin at a time, adds it, then congratulates for 3 s. A second reward or a
// close during the count-up is ignored.
class Quorrel_RewardUIController : public Engine::Component {
public:
    static constexpr float kTickSeconds = 0.03f;
    static constexpr float kAddedPauseSeconds = 0.2f;
    static constexpr float kCongratsSeconds = 3.0f;
    static constexpr const char* kRewardTrigger = "Reward";

    Engine::Handle<Engine::GameObject> congratsText;
    // Its animator, when it has one, hears the trigger kRewardTrigger.
    Engine::Handle<Engine::GameObject> reward;
    Engine::Handle<Engine::Text> rewardText;
    bool isRewarding = false;

    void Reward(int rewardValue);
    void Close();

private:
    Engine::Routine CRPlayRewardAnim(int rewardValue);
};
