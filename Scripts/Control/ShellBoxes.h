#pragma once

#include <string>

// Everything code outside the shell needs from it: the network layer's and the error report's boxes (no network,
// login expired, request failed, the wait spinner, the on-screen log text), the toast line, the scene-change panel
// and its progress, the package error box, the course timer, the quit box and the reset before a scene load. The
// shell registers itself here when it is created; until then (and in headless runs) the boxes are only written to
// the log and the rest does nothing.
class IShellBoxes {
public:
    virtual ~IShellBoxes() = default;

    virtual void OpenNotReachable() = 0;
    virtual void WaitLoadActiveSet(bool visible) = 0;
    virtual void OpenLoginExpired() = 0;
    virtual void OpenDateRequest() = 0;
    // Replaces the on-screen log text and clears it after `seconds` of game time.
    virtual void ShowLogText(const std::string& text, double seconds) = 0;

    virtual void StatusBarTip(const std::string& text) = 0;
    virtual void LoadScenePanelSet(bool isActive) = 0;
    // True while the scene-change panel is up.
    virtual bool LoadingScene() const = 0;
    // A non-empty msg becomes the progress text, a non-empty ver the course and version text, a progress other
    // than 0 the bar's fill.
    virtual void SetVersionProgressInfo(const std::string& msg, const std::string& ver, float progress) = 0;
    virtual void PackageLogError(const std::string& title, const std::string& content) = 0;
    virtual void OpenGameTime() = 0;
    // The quit box the back key opens when no panel is left to close.
    virtual void LoginExpiredPanelSet() = 0;
    // The reset before every scene load: volume, time scale, gravity and the content caches.
    virtual void InitGlobalConfig() = 0;
};

// The registered shell, and calls that go to it or, without one, to the log (boxes) or nowhere. Main loop only.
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

    static void StatusBarTip(const std::string& text);
    static void LoadScenePanelSet(bool isActive);
    static bool LoadingScene();
    static void SetVersionProgressInfo(const std::string& msg, const std::string& ver, float progress);
    static void PackageLogError(const std::string& title, const std::string& content);
    static void OpenGameTime();
    static void LoginExpiredPanelSet();
    static void InitGlobalConfig();
};
