#pragma once

#include "Engine/Core/Handle.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <string>

class HotUpdatePackage;
class HotUpdateSystem;
class HotUpdateWarmTip;
class HotUpdateGaming;

// The persistent shell's facade: one object of the boot scene that survives every scene change and draws over
// every screen. Other code reaches the shell's panels through it; the network layer and the error report reach
// its boxes through ShellBoxes, where it registers itself when it starts.
class HotUpdateCtr : public ComponentSingleton<HotUpdateCtr>, public IShellBoxes {
public:
    Engine::Handle<HotUpdatePackage> Package;
    Engine::Handle<HotUpdateSystem> System;
    Engine::Handle<HotUpdateWarmTip> WarmTip;
    Engine::Handle<HotUpdateGaming> Gaming;

    // Only one shell lives: the first keeps itself across scene loads, a later one removes itself at once.
    void Start() override;
    void OnDestroy() override;

    void OpenGameTime();
    void WindowsPanelSet();
    void OpenDateRequest() override;
    void OpenLoginExpired() override;
    void LoginExpiredPanelSet();
    void StatusBarTip(const std::string& conent);
    void OpenNotReachable() override;
    void PackageLogError(const std::string& title, const std::string& content);
    // A non-empty msg becomes the progress text, a non-empty ver the course and version text, a progress other
    // than 0 the bar's fill.
    void SetVersionProgressInfo(const std::string& msg, const std::string& ver, float progress);
    void LoadScenePanelSet(bool isActive);
    void WaitLoadActiveSet(bool isPopup) override;
    void ShowLogText(const std::string& text, double seconds) override;
    // The reset before every scene load: volume, time scale, gravity and the content caches.
    void InitGlobalConfig();

private:
    // Makes the components of this shell object the registered instances again.
    void Register();
};
