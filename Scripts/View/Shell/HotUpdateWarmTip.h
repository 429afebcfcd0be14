#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/Text.h"

#include <string>

// The shell's toast bar, its no-network box and the on-screen log text of the error report.
class HotUpdateWarmTip : public Engine::Component {
public:
    static constexpr double StatusBarSeconds = 1.8;

    Engine::Handle<Engine::GameObject> NotReachable;
    Engine::Handle<Engine::GameObject> StatusBar;
    Engine::Handle<Engine::Text> TextStatusBar;
    // Whether the on-screen log text is shown at all.
    bool IsLogText = false;
    Engine::Handle<Engine::Text> TextLogToScreen;

    // Shows or hides the log text and hooks the error report onto the log.
    void InitWarmTipSet();
    // A toast for 1800 ms of game time. A toast while one is shown replaces its text only: the first toast's
    // time still ends it.
    void StatusBarTip(const std::string& conent);
    // Through the panel stack, so that the back key closes it.
    void OpenNotReachable();
    // Replaces the log text and clears it after `seconds` of game time (a newer text restarts the time).
    void ShowLogText(const std::string& text, double seconds);

private:
    Engine::Routine StatusBarRoutine(std::string conent);
    Engine::Routine ClearLogTextRoutine(double seconds);

    Engine::RoutineHandle _logText;
};
