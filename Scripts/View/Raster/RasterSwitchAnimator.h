#pragma once

#include "Engine/Core/Component.h"

#include <string>
#include <string_view>
#include <vector>

// Plays the picture switches of a raster target area: each named state shows one of the object's first three
// children at a time, in a loop of timed steps, at Speed times the game time (so it stands still at time scale 0
// and while the area is hidden). The states are scene data; the raster layout gives every area the same three.
class RasterSwitchAnimator : public Engine::Component {
public:
    struct Step {
        int Child = 0;         // the child shown during the step; the others of the first three are hidden
        float Seconds = 1.0f;  // at speed 1
    };

    void AddState(std::string name, std::vector<Step> steps);
    bool HasState(std::string_view name) const;
    // Starts the state from its first step; false (with a warning) for an unknown state, which leaves the current
    // one playing.
    bool Play(std::string_view name);
    // A negative speed plays the steps backwards; 0 holds the current step.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Empty before the first Play.
    const std::string& CurrentState() const { return _current; }
    // The child the current step shows; -1 before the first Play.
    int CurrentChild() const;

    void Update() override;

private:
    struct State {
        std::string Name;
        std::vector<Step> Steps;
        float Length = 0.0f;
    };

    const State* Find(std::string_view name) const;
    void Show(int child) const;

    std::vector<State> _states;
    std::string _current;
    float _speed = 1.0f;
    double _time = 0.0;  // seconds into the current loop, at speed 1
    int _shown = -1;
};
