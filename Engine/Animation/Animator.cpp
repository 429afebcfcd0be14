/*
 * Plays the clips of a controller's state machine on an object and those below it. LateUpdate
 * turns the frame's time into seconds for Evaluate, which advances the time in the current state,
 * fires the events passed on the way, tries the transitions and writes the pose, in that order.
 * Parameter values sit in _values at the index the parameter has in the controller, so ResetState
 * must have filled them before they are read or set. Event handlers may change the state or
 * disable or destroy the animator mid-step, which is what _serial and the handles to itself are
 * there to notice.
 */
#include "Engine/Animation/Animator.h"

#include "Engine/Animation/AnimationBindings.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// A frame that spans more loops than this (a tiny looping clip after a long stall) fires no more events.
constexpr int64_t kMaxLoopsPerStep = 1000;
// Clips shorter than one 60 Hz frame count as one frame long, so normalized time stays finite.
constexpr double kMinClipLength = 1.0 / 60.0;

// Both kinds keep their value in Value::b, which is why Param lets one stand in for the other.
bool IsBoolLike(AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        default:
            return "trigger";
    }
}
}  // namespace

// Takes over the settings and the controller but not the current state, the parameter values or
// the bindings: those belong to the run and the objects of the source.
Animator::Animator(const Animator& other)
    : Component(other),
      KeepStateOnDisable(other.KeepStateOnDisable),
      _controller(other._controller),
      _speed(other._speed),
      _updateMode(other._updateMode) {}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    // Bindings are keyed by clip address and hold track indices, so none may outlive the
    // controller whose clips they were made for.
    _bindings.clear();
    ResetState();
}

// Rebuilds _values in the order of Parameters(), so that one index serves both lists. Without a
// controller or a default state _state stays -1, and Evaluate then does nothing.
void Animator::ResetState() {
    _values.clear();
    _state = -1;
    if (!_controller) return;
    for (auto& p : _controller->Parameters()) _values.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
    // Set only once there is a controller, so an animator that had none so far is set up by a
    // later OnEnable.
    _initialized = true;
    if (_controller->DefaultState() >= 0) Enter(_controller->DefaultState(), 0.0);
}

// Starts a state at a time in seconds, also when it is the current one. _entering lets the next
// Evaluate fire events that lie exactly on the start time, and the new _serial shows code further
// up the call chain that its state and times are out of date, even if the index is the same.
void Animator::Enter(int state, double seconds) {
    _state = state;
    _time = seconds;
    _entering = true;
    ++_serial;
}

// Finds the index of a parameter, or -1 when the name is unknown or the type does not fit; `what`
// is the calling method's name for the warning. A missing controller gives -1 without a warning.
int Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) const {
    if (!_controller) return -1;
    const int i = _controller->ParameterIndex(name);
    if (i < 0) {
        Log::Warning(std::string("Animator.") + what + ": parameter '" + std::string(name) + "' does not exist on '" +
                     Name() + "'");
        return -1;
    }
    const AnimatorParameterType actual = _controller->Parameters()[static_cast<size_t>(i)].type;
    if (actual != type && !(IsBoolLike(actual) && IsBoolLike(type))) {
        Log::Warning(std::string("Animator.") + what + ": parameter '" + std::string(name) + "' is a " +
                     TypeName(actual));
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool, "SetBool"); i >= 0) _values[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && _values[static_cast<size_t>(i)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int, "SetInteger"); i >= 0)
        _values[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? _values[static_cast<size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float, "SetFloat"); i >= 0)
        _values[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? _values[static_cast<size_t>(i)].f : 0.0f;
}

// Stays set until a transition with a condition on it fires (see Fire) or something resets it, so
// it can be raised some time before a transition is able to use it.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
        _values[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) {
        _values[static_cast<size_t>(i)].b = false;
    }
}

// Unlike the getters this logs nothing for an unknown name, so it suits asking first.
bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->ParameterIndex(name) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer > 0) Log::Warning("Animator.Play: there is only layer 0");
    const int s = _controller ? _controller->StateIndex(stateName) : -1;
    if (s < 0) {
        Log::Warning("Animator.Play: state '" + std::string(stateName) + "' not found on '" + Name() + "'");
        return;
    }
    // Must come before Enter, because ResetState itself enters the default state and would
    // overwrite the one asked for.
    if (_values.empty() && !_controller->Parameters().empty()) ResetState();
    // Normalized time counts in clip lengths: 0.5 in a 2 s clip starts at 1 s. Negative values
    // start at 0; values above 1 are kept and start in a later loop or past the end.
    Enter(s, std::max(0.0f, normalizedTime) * StateLength(s));
}

// Seconds that make up 1.0 of normalized time. A state without a clip counts as 1 s long, so exit
// times in it read as seconds.
double Animator::StateLength(int state) const {
    const AnimatorState& s = _controller->States()[static_cast<size_t>(state)];
    if (!s.clip) return 1.0;
    return std::max(static_cast<double>(s.clip->Length()), kMinClipLength);
}

// Multiplies the state's speed, the animator's speed and, if the state names one, a parameter: 2 *
// 0.5 * 1.5 gives 1.5. A name the controller does not know is ignored. The result may be negative;
// Evaluate stops the time at 0.
float Animator::StateSpeed(int state) const {
    const AnimatorState& s = _controller->States()[static_cast<size_t>(state)];
    float speed = s.speed * _speed;
    if (!s.speedParameter.empty()) {
        const int i = _controller->ParameterIndex(s.speedParameter);
        if (i >= 0) speed *= _values[static_cast<size_t>(i)].f;
    }
    return speed;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int) const {
    AnimatorStateInfo info;
    if (!_controller || _state < 0) return info;
    const AnimatorState& s = _controller->States()[static_cast<size_t>(_state)];
    const double len = StateLength(_state);
    info.name = s.name;
    info.length = static_cast<float>(len);
    // Not wrapped: 5 s into a 2 s loop reads 2.5, two full loops and a half.
    info.normalizedTime = static_cast<float>(_time / len);
    info.speed = StateSpeed(_state);
    info.loop = s.clip && s.clip->IsLooping();
    return info;
}

// The next ApplyPose looks everything up again. Needed after children are added, renamed or moved,
// since a path is resolved only once per clip, and one that found nothing is not tried again.
void Animator::Rebind() {
    _bindings.clear();
}

void Animator::OnCloned(const CloneMap&) {
    // The clone has to resolve the paths below its own object.
    _bindings.clear();
}

// With KeepStateOnDisable the animator goes on in the same state at the same time after being
// switched off and on.
void Animator::OnEnable() {
    // Only a re-enable starts over: the first one keeps what a scene builder set up before it.
    if (!_initialized || (_wasDisabled && !KeepStateOnDisable)) ResetState();
    _wasDisabled = false;
}

void Animator::OnDisable() {
    _wasDisabled = true;
}

void Animator::LateUpdate() {
    const Clock& clock = Runtime::Current()->GetClock();
    // Only Normal follows game time; the other modes run on real time. Both deltas are in
    // microseconds.
    const int64_t us = _updateMode == AnimatorUpdateMode::Normal ? clock.frameGameDeltaUs : clock.frameRealDeltaUs;
    Evaluate(static_cast<float>(static_cast<double>(us) * 1e-6));
}

// Advances the animator by one step; besides LateUpdate it can be called with any number of
// seconds, and 0 just tries transitions and writes the pose, plus the events on the start time if
// the state was just entered.
void Animator::Evaluate(float seconds) {
    if (!_controller || _state < 0 || _state >= static_cast<int>(_controller->States().size())) return;
    Handle<Animator> self(this);
    const double len = StateLength(_state);
    const double from = _time;
    // Keeps growing past the clip's end, because events and exit times count loops by it;
    // SampleTime does the wrapping. With a negative speed it runs down to 0 and stays there.
    _time = std::max(0.0, _time + static_cast<double>(seconds) * StateSpeed(_state));
    const bool inclusive = _entering;
    // Cleared before the handlers run: one that calls Play sets it again for the state it enters,
    // and that must last until the next step.
    _entering = false;
    const uint64_t serial = _serial;
    if (!FireEvents(from, _time, inclusive)) {
        // A stop caused only by a change of state goes on below, so the new state's pose already
        // shows in this step. Alive comes first, as no member may be touched once the animator is
        // gone.
        if (!self.Alive() || !IsActiveAndEnabled()) return;
    }
    // `from` and `len` belong to the state the step began in, so after a handler has entered
    // another one they must not be used to test its transitions.
    if (_serial == serial) TryTransitions(from / len, _time / len);
    ApplyPose();
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const int i = _controller->ParameterIndex(c.parameter);
    // An unknown parameter fails the condition whatever its mode, IfNot and NotEqual included.
    if (i < 0) return false;
    const AnimatorParameterType type = _controller->Parameters()[static_cast<size_t>(i)].type;
    const Value& v = _values[static_cast<size_t>(i)];
    const bool isInt = type == AnimatorParameterType::Int;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return IsBoolLike(type) ? v.b : (isInt ? v.i != 0 : v.f != 0.0f);
        case AnimatorConditionMode::IfNot:
            return IsBoolLike(type) ? !v.b : (isInt ? v.i == 0 : v.f == 0.0f);
        case AnimatorConditionMode::Greater:
            return isInt ? v.i > c.threshold : v.f > c.threshold;
        case AnimatorConditionMode::Less:
            return isInt ? v.i < c.threshold : v.f < c.threshold;
        case AnimatorConditionMode::Equals:
            // An int is compared with the rounded threshold, so 2.6 matches 3. Greater and Less
            // take the threshold unrounded: 3 is greater than 2.6.
            return isInt ? v.i == static_cast<int>(std::lround(c.threshold)) : v.f == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return isInt ? v.i != static_cast<int>(std::lround(c.threshold)) : v.f != c.threshold;
    }
    return false;
}

// Whether the exit time is met in this step. Outside the looping case it stays met once reached,
// so a condition that comes true later can still fire the transition. In the looping case it is
// met only in the step that passes the point, and the conditions have to hold in that very step.
bool Animator::ExitReached(const AnimatorTransition& t, double prevNorm, double curNorm, bool looping) const {
    const double e = t.exitTime;
    // Below 1 in a looping state the exit point comes round once per loop.
    if (looping && e < 1.0) return curNorm >= e && std::floor(curNorm - e) > std::floor(prevNorm - e);
    return curNorm >= e;
}

// Takes at most one transition per step: those from any state come before the state's own, and
// within each list the first that passes wins.
bool Animator::TryTransitions(double prevNorm, double curNorm) {
    const AnimatorState& state = _controller->States()[static_cast<size_t>(_state)];
    const bool looping = state.clip && state.clip->IsLooping();
    auto passes = [&](const AnimatorTransition& t) {
        if (t.destination < 0) return false;
        if (t.hasExitTime) {
            if (!ExitReached(t, prevNorm, curNorm, looping)) return false;
        } else if (t.conditions.empty()) {
            // With neither an exit time nor a condition nothing would hold it back, so it does not
            // fire. With an exit time alone it does, since all_of over no conditions is true.
            return false;
        }
        return std::all_of(t.conditions.begin(), t.conditions.end(),
                           [&](const AnimatorCondition& c) { return Holds(c); });
    };
    for (const AnimatorTransition& t : _controller->AnyStateTransitions()) {
        // Otherwise a condition that stays true would restart the destination on each step.
        if (!t.canTransitionToSelf && t.destination == _state) continue;
        if (passes(t)) {
            Fire(t);
            return true;
        }
    }
    for (const AnimatorTransition& t : state.transitions) {
        if (passes(t)) {
            Fire(t);
            return true;
        }
    }
    return false;
}

// Uses up the triggers this transition tests and enters its destination. Other triggers stay set
// and may fire a later transition; bools keep their value.
void Animator::Fire(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        const int i = _controller->ParameterIndex(c.parameter);
        if (i >= 0 && _controller->Parameters()[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger) {
            _values[static_cast<size_t>(i)].b = false;
        }
    }
    // The offset is a share of the destination's length: 0.25 of a 4 s clip starts at 1 s. Time
    // played beyond the exit point is not carried over.
    Enter(t.destination, static_cast<double>(t.offset) * StateLength(t.destination));
}

// Dispatches the events passed between two state times, in the order they are reached. Returns
// false as soon as a handler has changed the state or stopped the animator, which drops the
// remaining events of the step.
bool Animator::FireEvents(double from, double to, bool inclusive) {
    const AnimatorState& state = _controller->States()[static_cast<size_t>(_state)];
    if (!state.clip || state.clip->Events().empty()) return true;
    std::shared_ptr<AnimationClip> clip = state.clip;  // a handler may swap the controller
    const auto& events = clip->Events();
    const double len = clip->Length();
    // The start is left out except on entry, so an event on the border of two steps fires once:
    // with steps 0 to 0.1 to 0.2, one at 0.1 belongs to the first. Time that runs backwards passes
    // nothing.
    auto crossed = [&](double at) { return (inclusive ? at >= from : at > from) && at <= to; };
    // There is no span to cross here, so the events fire together once, when the state is entered.
    if (len <= 0.0) {
        for (size_t i = 0; i < events.size(); ++i) {
            if (inclusive && !Dispatch(*clip, i)) return false;
        }
        return true;
    }
    if (!clip->IsLooping()) {
        // Not >=, because a state entered exactly at its end still has to fire the events there.
        if (from > len) return true;
        for (size_t i = 0; i < events.size(); ++i) {
            // Events beyond a set length count as lying on the end: with length 1, one at 1.5
            // fires at 1.
            if (crossed(std::min<double>(events[i].time, len)) && !Dispatch(*clip, i)) return false;
        }
        return true;
    }
    const bool pingPong = clip->Wrap() == AnimationWrapMode::PingPong;
    // k numbers the passes through the clip. With length 2, a step from 3.9 to 4.1 covers passes 1
    // and 2, so events at 1.95 (3.95) and 0.05 (4.05) both fire.
    int64_t first = static_cast<int64_t>(std::floor(from / len));
    const int64_t last = static_cast<int64_t>(std::floor(to / len));
    if (last - first > kMaxLoopsPerStep) return true;
    for (int64_t k = first; k <= last; ++k) {
        // Odd passes of a ping-pong clip run from the end to the start. With length 2, an event at
        // 0.5 is met in pass 1 at 4 - 0.5 = 3.5, where SampleTime also gives 0.5. The events are
        // walked in reverse to keep them in the order they are reached.
        const bool backward = pingPong && (k & 1);
        for (size_t n = 0; n < events.size(); ++n) {
            const size_t i = backward ? events.size() - 1 - n : n;
            const double at = backward ? (k + 1) * len - events[i].time : k * len + events[i].time;
            if (crossed(at) && !Dispatch(*clip, i)) return false;
        }
    }
    return true;
}

// Offers one event to the receivers on the animator's object. False means the caller must stop:
// the animator is gone or inactive, or its state has changed.
bool Animator::Dispatch(const AnimationClip& clip, size_t eventIndex) {
    GameObject* go = GetGameObject();
    if (!go) return false;
    // Copied, like the arguments below, since a handler may change the clip or the controller
    // while they are still in use.
    const AnimationEvent e = clip.Events()[eventIndex];
    AnimationEventArgs args{e.stringParameter, e.floatParameter,
                            e.intParameter,    e.time,
                            clip.Name(),       _controller->States()[static_cast<size_t>(_state)].name};
    Handle<Animator> self(this);
    const uint64_t serial = _serial;
    // Gathered before any handler runs, as handles, so a component that an earlier handler
    // destroyed is skipped instead of called.
    std::vector<Handle<Component>> receivers;
    for (Component* c : go->GetComponents<Component>()) {
        if (dynamic_cast<IAnimationEventReceiver*>(c)) receivers.emplace_back(c);
    }
    bool handled = false;
    for (auto& h : receivers) {
        Component* c = h.Get();
        if (!c) continue;
        handled |= dynamic_cast<IAnimationEventReceiver*>(c)->OnAnimationEvent(e.functionName, args);
        // Checked after each receiver, not just at the end: the later ones should not get an event
        // of a state that has been left.
        if (!self.Alive() || _serial != serial || !IsActiveAndEnabled()) return false;
    }
    if (!handled) {
        Log::Warning("AnimationEvent '" + e.functionName + "' of clip '" + clip.Name() + "' on '" + go->Name() +
                     "' has no receiver");
    }
    return true;
}

// Resolves a clip's tracks to objects and components once and keeps the result under the clip's
// address. The slots store indices into the clip's track lists, so after tracks are added to a
// clip that has played, Rebind is needed before they take effect.
Animator::Binding& Animator::BindingFor(const AnimationClip& clip) {
    if (auto it = _bindings.find(&clip); it != _bindings.end()) return it->second;
    Binding out;
    std::unordered_map<std::string, size_t> byPath;
    // Gives one entry per path, shared by the tracks on it, or null if there is no such object.
    // byPath holds indices because `out` moves its entries as it grows; for the same reason the
    // returned pointer is good only until the next call.
    auto objectFor = [&](const std::string& path) -> BoundObject* {
        if (auto it = byPath.find(path); it != byPath.end()) return &out[it->second];
        GameObject* go = GetGameObject();
        if (!path.empty()) {
            Transform* t = GetTransform()->Find(path);
            go = t ? t->GetGameObject() : nullptr;
        }
        if (!go) return nullptr;
        byPath.emplace(path, out.size());
        out.push_back(BoundObject{});
        out.back().object = go->GetHandle();
        return &out.back();
    };
    const auto& tracks = clip.FloatTracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const auto& track = tracks[i];
        BoundObject* o = objectFor(track.path);
        if (!o) continue;
        GameObject& go = *o->object.Get();
        const int idx = static_cast<int>(i);
        // Subtracting the first property of a group gives the slot, 2 for LocalPositionZ, so the
        // order within AnimatedProperty matters here as well.
        const int p = static_cast<int>(track.property);
        switch (track.property) {
            case AnimatedProperty::LocalPositionX:
            case AnimatedProperty::LocalPositionY:
            case AnimatedProperty::LocalPositionZ:
                o->position[p - static_cast<int>(AnimatedProperty::LocalPositionX)] = idx;
                break;
            case AnimatedProperty::LocalEulerX:
            case AnimatedProperty::LocalEulerY:
            case AnimatedProperty::LocalEulerZ:
                o->euler[p - static_cast<int>(AnimatedProperty::LocalEulerX)] = idx;
                break;
            case AnimatedProperty::LocalScaleX:
            case AnimatedProperty::LocalScaleY:
            case AnimatedProperty::LocalScaleZ:
                o->scale[p - static_cast<int>(AnimatedProperty::LocalScaleX)] = idx;
                break;
            case AnimatedProperty::Active:
                o->active = idx;
                break;
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA:
                o->color[p - static_cast<int>(AnimatedProperty::ColorR)] = idx;
                // The channels share one target, so once it is found the other colour tracks skip
                // the search.
                if (o->colorBinder < 0) {
                    Component* c = nullptr;
                    o->colorBinder = AnimationBindings::FindColor(go, c);
                    o->colorTarget = Handle<Component>(c);
                }
                break;
            case AnimatedProperty::Float: {
                Component* c = nullptr;
                const int binder = AnimationBindings::FindFloat(track.propertyName, go, c);
                // A name that no binder on the object answers to leaves no slot, and its track is
                // then passed over.
                if (binder >= 0) o->floats.push_back({idx, binder, Handle<Component>(c)});
                break;
            }
        }
    }
    const auto& sprites = clip.SpriteTracks();
    for (size_t i = 0; i < sprites.size(); ++i) {
        BoundObject* o = objectFor(sprites[i].path);
        if (!o) continue;
        Component* c = nullptr;
        o->spriteBinder = AnimationBindings::FindSprite(*o->object.Get(), c);
        o->spriteTarget = Handle<Component>(c);
        o->sprite = static_cast<int>(i);
    }
    return _bindings.emplace(&clip, std::move(out)).first->second;
}

// Samples the current clip and writes the values to the bound objects. A state without a clip
// writes nothing, so the objects keep what they had last.
void Animator::ApplyPose() {
    if (!_controller || _state < 0) return;
    std::shared_ptr<AnimationClip> clip = _controller->States()[static_cast<size_t>(_state)].clip;
    if (!clip) return;
    Binding& binding = BindingFor(*clip);
    const float at = clip->SampleTime(_time);
    const auto& tracks = clip->FloatTracks();
    auto value = [&](int i) { return tracks[static_cast<size_t>(i)].curve.Evaluate(at); };
    auto any = [](const int* slots, int n) { return std::any_of(slots, slots + n, [](int s) { return s >= 0; }); };

    for (BoundObject& o : binding) {
        GameObject* go = o.object.Get();
        if (!go) continue;
        Transform* t = go->GetTransform();
        // Only what has a track is written. An axis without one keeps its current value, so a clip
        // that moves X alone leaves Y and Z to other code.
        if (any(o.position, 3)) {
            Vector3 p = t->LocalPosition();
            for (int a = 0; a < 3; ++a) {
                if (o.position[a] >= 0) p[a] = value(o.position[a]);
            }
            t->SetLocalPosition(p);
        }
        if (any(o.euler, 3)) {
            Vector3 e = t->LocalEulerAngles();
            for (int a = 0; a < 3; ++a) {
                if (o.euler[a] >= 0) e[a] = value(o.euler[a]);
            }
            t->SetLocalEulerAngles(e);
        }
        if (any(o.scale, 3)) {
            Vector3 s = t->LocalScale();
            for (int a = 0; a < 3; ++a) {
                if (o.scale[a] >= 0) s[a] = value(o.scale[a]);
            }
            t->SetLocalScale(s);
        }
        if (o.colorBinder >= 0) {
            if (Component* c = o.colorTarget.Get()) {
                const auto& binder = AnimationBindings::ColorAt(o.colorBinder);
                // Starts from the current colour, so a track for alpha alone fades without
                // touching red, green and blue.
                Color col = binder.get(*c);
                for (int ch = 0; ch < 4; ++ch) {
                    if (o.color[ch] >= 0) col[ch] = value(o.color[ch]);
                }
                binder.set(*c, col);
            }
        }
        if (o.sprite >= 0 && o.spriteBinder >= 0) {
            Component* c = o.spriteTarget.Get();
            const auto& keys = clip->SpriteTracks()[static_cast<size_t>(o.sprite)].keys;
            if (c && !keys.empty()) {
                auto next = std::upper_bound(keys.begin(), keys.end(), at,
                                             [](float time, const SpriteKey& k) { return time < k.time; });
                // The last key at or before the time, or the first key if the time lies before it.
                // With keys at 0, 0.2 and 0.4, time 0.3 shows the one at 0.2.
                const SpriteKey& key = next == keys.begin() ? keys.front() : *(next - 1);
                AnimationBindings::SpriteAt(o.spriteBinder).set(*c, key.sprite);
            }
        }
        for (auto& slot : o.floats) {
            if (Component* c = slot.target.Get()) AnimationBindings::FloatAt(slot.binder).set(*c, value(slot.track));
        }
        // Last: switching an object off may switch this animator off with it.
        if (o.active >= 0) {
            const bool on = value(o.active) > 0.5f;
            // Called only on a change, so an object already in the right state is not switched
            // again every frame.
            if (go->ActiveSelf() != on) go->SetActive(on);
        }
    }
}

}  // namespace Engine
