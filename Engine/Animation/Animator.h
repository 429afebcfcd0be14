#pragma once

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class AnimationClip;
class GameObject;

enum class AnimatorUpdateMode {
    Normal,        // game time: stands still at time scale 0
    UnscaledTime,  // real time
};

struct AnimatorStateInfo {
    std::string name;
    // Loops played plus the fraction of the current one (1.5: halfway through the second loop). A clip that does
    // not loop holds its last frame while this goes on growing.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one loop
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Plays an AnimatorController on its object. Each frame, in its LateUpdate (phase 7, so parameters set by
// Update, delayed calls and routines in the same frame count), it advances the current state by the frame's
// game time (or real time) times Speed, fires the animation events crossed on the way, takes at most one
// transition, and writes the current state's clip to the bound objects. Properties that no track of the
// current clip animates keep their values.
//
// Events fire once per crossing, also when one frame spans several event times or loops; an event at the very
// start of a state fires when the state is entered. A handler may change parameters, Play another state or
// destroy the object; the rest of that frame's events are then dropped.
//
// Disabling the component (or its object) stops it. Re-enabling starts over from the default state with default
// parameters, unless KeepStateOnDisable is set; a clone (Instantiate) starts fresh.
class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator& other);

    const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
    // Resets the parameters to their defaults and enters the default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Stays set until a transition that tests it fires (which clears it) or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Switches to the state now, at `normalizedTime` of it; layer -1 or 0 (there is one layer).
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    // Transitions are instant, so never.
    bool IsInTransition(int /*layer*/ = 0) const { return false; }

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
    bool KeepStateOnDisable = false;

    // Binds the tracks to objects again (after children were added, renamed or replaced).
    void Rebind();
    // One step of `seconds` (what LateUpdate does with the frame's time).
    void Evaluate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // One animated object of a clip and what the clip drives on it (indices into the clip's tracks).
    struct BoundObject {
        Handle<GameObject> object;
        int position[3] = {-1, -1, -1};
        int euler[3] = {-1, -1, -1};
        int scale[3] = {-1, -1, -1};
        int color[4] = {-1, -1, -1, -1};
        int active = -1;
        int sprite = -1;
        Handle<Component> colorTarget;
        int colorBinder = -1;
        Handle<Component> spriteTarget;
        int spriteBinder = -1;
        struct FloatSlot {
            int track;
            int binder;
            Handle<Component> target;
        };
        std::vector<FloatSlot> floats;
    };
    using Binding = std::vector<BoundObject>;

    void ResetState();
    void Enter(int state, double seconds);
    int Param(std::string_view name, AnimatorParameterType type, const char* what) const;
    double StateLength(int state) const;
    float StateSpeed(int state) const;
    bool Holds(const AnimatorCondition& c) const;
    bool ExitReached(const AnimatorTransition& t, double prevNorm, double curNorm, bool looping) const;
    bool TryTransitions(double prevNorm, double curNorm);
    void Fire(const AnimatorTransition& t);
    // False when a handler changed the state or the animator went away.
    bool FireEvents(double from, double to, bool inclusive);
    bool Dispatch(const AnimationClip& clip, size_t eventIndex);
    Binding& BindingFor(const AnimationClip& clip);
    void ApplyPose();

    std::shared_ptr<AnimatorController> _controller;
    std::vector<Value> _values;
    int _state = -1;
    double _time = 0.0;      // seconds played in the current state (speed applied)
    bool _entering = false;  // the next step starts the state: events at its start time fire
    uint64_t _serial = 0;    // changes with every state change
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    bool _initialized = false;
    bool _wasDisabled = false;
    std::unordered_map<const AnimationClip*, Binding> _bindings;
};

}  // namespace Engine
