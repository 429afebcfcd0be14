/*
 * Cycles through the first children of an object by switching them on and off in a timed loop.
 * AddState stores the steps and sums their length, Play selects a state by name and shows its
 * first step, and Update advances the loop time and calls Show when the child changes. The running
 * state is kept by name and looked up each frame, so adding states cannot leave a dangling
 * pointer.
 */
#include "Scripts/View/Raster/RasterSwitchAnimator.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr int kSwitchChildren = 3;
}

void RasterSwitchAnimator::AddState(std::string name, std::vector<Step> steps) {
    State state{std::move(name), {}, 0.0f};
    for (Step step : steps) {
        // A step without length could never be left.
        step.Seconds = std::max(step.Seconds, 0.001f);
        state.Length += step.Seconds;
        state.Steps.push_back(step);
    }
    _states.push_back(std::move(state));
}

bool RasterSwitchAnimator::HasState(std::string_view name) const {
    return Find(name) != nullptr;
}

const RasterSwitchAnimator::State* RasterSwitchAnimator::Find(std::string_view name) const {
    for (const auto& state : _states) {
        // A state without steps counts as unknown, which lets Play and Update use front() and
        // back() unchecked. Of two states with the same name, the first added wins.
        if (state.Name == name && !state.Steps.empty()) return &state;
    }
    return nullptr;
}

bool RasterSwitchAnimator::Play(std::string_view name) {
    const State* state = Find(name);
    if (!state) {
        Engine::Log::Warning("光栅动画没有状态:" + std::string(name));
        return false;
    }
    _current = state->Name;
    _time = 0.0;
    _shown = state->Steps.front().Child;
    Show(_shown);
    return true;
}

int RasterSwitchAnimator::CurrentChild() const {
    return _shown;
}

void RasterSwitchAnimator::Show(int child) const {
    Engine::Transform* t = GetTransform();
    const int count = std::min(t->ChildCount(), kSwitchChildren);
    for (int i = 0; i < count; ++i) t->GetChild(i)->GetGameObject()->SetActive(i == child);
}

void RasterSwitchAnimator::Update() {
    const State* state = Find(_current);
    if (!state) return;
    _time += static_cast<double>(Engine::Time::DeltaTime()) * _speed;
    // fmod keeps the sign: with a length of 3, 3.1 becomes 0.1, while at negative speed -0.1 stays
    // and the next line lifts it to 2.9.
    _time = std::fmod(_time, static_cast<double>(state->Length));
    if (_time < 0.0) _time += state->Length;
    double at = 0.0;
    // The last step is the fallback because Length is summed in float and the steps here in
    // double, so a time close to the end may miss every sum.
    int child = state->Steps.back().Child;
    for (const Step& step : state->Steps) {
        at += step.Seconds;
        if (_time < at) {
            child = step.Child;
            break;
        }
    }
    if (child != _shown) {
        _shown = child;
        Show(child);
    }
}
