/*
 * Fills the tables of a state machine: parameters, states, and transitions that leave one state or
 * any state. States and parameters are addressed by their index in these tables, and names are
 * turned into indices by linear search. A transition stores its destination as an index when it is
 * added, so both of its states must have been added before it. Duplicate and unknown names are
 * logged, not thrown.
 */
#include "Engine/Animation/AnimatorController.h"

#include "Engine/Core/Log.h"

namespace Engine {

std::shared_ptr<AnimatorController> AnimatorController::Create(std::string name) {
    return std::make_shared<AnimatorController>(std::move(name));
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
    // The first definition wins: a repeated name keeps the old type and default, even when the new
    // ones differ, and the call chain goes on.
    if (ParameterIndex(p.name) >= 0) {
        Log::Warning("AnimatorController '" + _name + "': parameter '" + p.name + "' already exists");
        return *this;
    }
    _parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter({std::move(name), AnimatorParameterType::Bool, 0.0f, 0, defaultValue});
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    return AddParameter({std::move(name), AnimatorParameterType::Int, 0.0f, defaultValue, false});
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter({std::move(name), AnimatorParameterType::Float, defaultValue, 0, false});
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter({std::move(name), AnimatorParameterType::Trigger, 0.0f, 0, false});
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    // The second state is stored all the same, but StateIndex returns the first match, so no
    // lookup by name reaches it.
    if (StateIndex(name) >= 0) Log::Warning("AnimatorController '" + _name + "': state '" + name + "' added twice");
    _states.push_back(AnimatorState{std::move(name), std::move(clip), speed, {}, {}});
    // Holds only for the first state, so states added later do not undo a SetDefaultState.
    if (_default < 0) _default = 0;
    return _states.back();
}

bool AnimatorController::SetDefaultState(std::string_view name) {
    const int i = StateIndex(name);
    if (i < 0) {
        Log::Warning("AnimatorController '" + _name + "': no state '" + std::string(name) + "'");
        return false;
    }
    _default = i;
    return true;
}

AnimatorTransition* AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      AnimatorTransition transition) {
    const int a = StateIndex(from);
    const int b = StateIndex(to);
    if (a < 0 || b < 0) {
        Log::Warning("AnimatorController '" + _name + "': transition " + std::string(from) + " -> " + std::string(to) +
                     " names an unknown state");
        return nullptr;
    }
    // Replaces whatever destination the caller had filled in.
    transition.destination = b;
    auto& list = _states[static_cast<size_t>(a)].transitions;
    list.push_back(std::move(transition));
    // Points into a vector: it is good only until another transition is added to the same state,
    // which may move the elements.
    return &list.back();
}

AnimatorTransition* AnimatorController::AddAnyStateTransition(std::string_view to, AnimatorTransition transition) {
    const int b = StateIndex(to);
    if (b < 0) {
        Log::Warning("AnimatorController '" + _name + "': transition to unknown state '" + std::string(to) + "'");
        return nullptr;
    }
    transition.destination = b;
    _anyState.push_back(std::move(transition));
    // As in AddTransition, the next any-state transition may invalidate this pointer.
    return &_anyState.back();
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Engine
