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
// every screen. Code outside the shell reaches it only through ShellBoxes, where it registers itself.
class HotUpdateCtr : public ComponentSingleton<HotUpdateCtr>, public IShellBoxes {
public:
    Engine::Handle<HotUpdatePackage> Package;
    Engine::Handle<HotUpdateSystem> System;
    Engine::Handle<HotUpdateWarmTip> WarmTip;
    Engine::Handle<HotUpdateGaming> Gaming;

    // Registered from its creation step on, as Instance is.
    void OnCreated() override;
    // Only one shell lives: the first keeps itself across scene loads, a later one removes itself at once.
    void Start() override;
    void OnDestroy() override;

    void OpenGameTime() override;
    void WindowsPanelSet();
    void OpenDateRequest() override;
    void OpenLoginExpired() override;
    void LoginExpiredPanelSet() override;
    void StatusBarTip(const std::string& conent) override;
    void OpenNotReachable() override;
    void PackageLogError(const std::string& title, const std::string& content) override;
    void SetVersionProgressInfo(const std::string& msg, const std::string& ver, float progress) override;
    void LoadScenePanelSet(bool isActive) override;
    bool LoadingScene() const override;
    void WaitLoadActiveSet(bool isPopup) override;
    void ShowLogText(const std::string& text, double seconds) override;
    void InitGlobalConfig() override;

private:
    // Makes the components of this shell object the registered instances again.
    void Register();
};
