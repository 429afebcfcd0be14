#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool (If also tests a trigger); the others compare an int or float with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A way out of a state. It fires when all conditions hold and, with an exit time, once the state's normalized
// time reaches exitTime (for a looping state with exitTime below 1: when a loop passes that point). A transition
// with neither conditions nor exit time never fires. `duration` is accepted for data compatibility, but the
// switch is instant (no cross-fade); the new state starts at `offset` (normalized).
struct AnimatorTransition {
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = true;  // any-state transitions only
    int destination = -1;             // state index, set by AddTransition
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: a one-second state that animates nothing
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter multiplying the speed, when set
    std::vector<AnimatorTransition> transitions;
};

// A state machine (one layer): parameters with defaults, states with clips, and transitions from states or
// from any state. Shared by every animator that uses it; each animator keeps its own parameter values.
// Build it fully before animators play it.
class AnimatorController {
public:
    static std::shared_ptr<AnimatorController> Create(std::string name = "");
    explicit AnimatorController(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
    AnimatorController& AddTrigger(std::string name);

    // The first state added is the default one. The reference stays valid while the controller lives.
    AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
    bool SetDefaultState(std::string_view name);
    // nullptr (and a warning) when a state is unknown.
    AnimatorTransition* AddTransition(std::string_view from, std::string_view to, AnimatorTransition transition = {});
    AnimatorTransition* AddAnyStateTransition(std::string_view to, AnimatorTransition transition = {});

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    int ParameterIndex(std::string_view name) const;
    const std::deque<AnimatorState>& States() const { return _states; }
    int StateIndex(std::string_view name) const;
    int DefaultState() const { return _default; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return _anyState; }

private:
    AnimatorController& AddParameter(AnimatorParameter p);

    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::deque<AnimatorState> _states;
    int _default = -1;
    std::vector<AnimatorTransition> _anyState;
};

}  // namespace Engine
