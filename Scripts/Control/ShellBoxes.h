#pragma once

#include <string>

// What the network layer and the error report need from the shell: its no-network, login-expired and
// request-failed boxes, the wait spinner and the on-screen log text. The shell registers itself here when it
// starts; until then (and in headless runs) each call is only written to the log.
class IShellBoxes {
public:
    virtual ~IShellBoxes() = default;

    virtual void OpenNotReachable() = 0;
    virtual void WaitLoadActiveSet(bool visible) = 0;
    virtual void OpenLoginExpired() = 0;
    virtual void OpenDateRequest() = 0;
    // Replaces the on-screen log text and clears it after `seconds` of game time.
    virtual void ShowLogText(const std::string& text, double seconds) = 0;
};

// The registered shell, and calls that go to it or, without one, to the log. Main loop only.
class ShellBoxes {
public:
    ShellBoxes() = delete;

    // Not owned; nullptr unregisters. The engine's static reset unregisters too.
    static IShellBoxes* Current();
    static void SetCurrent(IShellBoxes* boxes);

    static void OpenNotReachable();
    static void WaitLoadActiveSet(bool visible);
    static void OpenLoginExpired();
    static void OpenDateRequest();
    static void ShowLogText(const std::string& text, double seconds);
};
