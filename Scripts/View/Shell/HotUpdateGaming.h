#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Text.h"

// The training timer over a running course, with its quit-training button. It counts game time until the
// button is pressed; scene changes do not stop it.
class HotUpdateGaming : public Engine::Component {
public:
    static constexpr float HiddenKeySeconds = 100.0f;

    Engine::Handle<Engine::GameObject> GameTime;
    Engine::Handle<Engine::Text> TextGameTime;

    // Starts counting from 0 and shows the timer.
    void OpenGameTime();
    // Hides every open web view at once, stops and hides the timer and goes back to the course's catalogue ("HomePage"
    // when there is none).
    void ButQuitTrain();

    float Timer() const { return _timer; }
    bool IsCounting() const { return _isCutTime; }

    void Update() override;

private:
    float _timer = 0.0f;
    bool _isCutTime = false;
    // The whole seconds TextGameTime shows; -1 before the first frame of a count.
    float _shownSeconds = -1.0f;
};
