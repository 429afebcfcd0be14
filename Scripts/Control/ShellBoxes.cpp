/*
 * Forwards each shell request to the one IShellBoxes held in a file-level pointer, which
 * SetCurrent sets and the static reset clears. The pointer is tested again on each call, so a
 * shell may register or leave between two calls. With no shell, some requests leave an Info line
 * naming what would have been shown, and the others do nothing.
 */
#include "Scripts/Control/ShellBoxes.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/StaticReset.h"

namespace {

IShellBoxes* g_current = nullptr;
Engine::StaticResetEntry s_reset([] { g_current = nullptr; });

// Info, never warning or error: the error report listens to errors, and a missing shell is no fault.
void LogWithoutShell(const std::string& what) {
    Engine::Log::Info("(no shell) would show: " + what);
}

}  // namespace

IShellBoxes* ShellBoxes::Current() {
    return g_current;
}

void ShellBoxes::SetCurrent(IShellBoxes* boxes) {
    g_current = boxes;
}

void ShellBoxes::OpenNotReachable() {
    if (g_current) {
        g_current->OpenNotReachable();
    } else {
        LogWithoutShell("the no-network box");
    }
}

void ShellBoxes::WaitLoadActiveSet(bool visible) {
    // Without a shell only the request to show is logged; a hide has no spinner to take down, so
    // it passes silently.
    if (g_current) {
        g_current->WaitLoadActiveSet(visible);
    } else if (visible) {
        LogWithoutShell("the wait spinner");
    }
}

void ShellBoxes::OpenLoginExpired() {
    if (g_current) {
        g_current->OpenLoginExpired();
    } else {
        LogWithoutShell("the login-expired box");
    }
}

void ShellBoxes::OpenDateRequest() {
    if (g_current) {
        g_current->OpenDateRequest();
    } else {
        LogWithoutShell("the request-failed box");
    }
}

void ShellBoxes::ShowLogText(const std::string& text, double seconds) {
    if (g_current) {
        g_current->ShowLogText(text, seconds);
    } else {
        // The line gives the duration but not the text, and the cast cuts the fraction off: 15.0
        // is written as "15 s", 2.9 as "2 s".
        LogWithoutShell("the log text for " + std::to_string(static_cast<int>(seconds)) + " s");
    }
}

void ShellBoxes::StatusBarTip(const std::string& text) {
    if (g_current) g_current->StatusBarTip(text);
}

void ShellBoxes::LoadScenePanelSet(bool isActive) {
    if (g_current) g_current->LoadScenePanelSet(isActive);
}

bool ShellBoxes::LoadingScene() {
    // The pointer is tested first, so without a shell the answer is false.
    return g_current && g_current->LoadingScene();
}

void ShellBoxes::SetVersionProgressInfo(const std::string& msg, const std::string& ver, float progress) {
    if (g_current) g_current->SetVersionProgressInfo(msg, ver, progress);
}

void ShellBoxes::PackageLogError(const std::string& title, const std::string& content) {
    if (g_current) g_current->PackageLogError(title, content);
}

void ShellBoxes::OpenGameTime() {
    if (g_current) g_current->OpenGameTime();
}

void ShellBoxes::LoginExpiredPanelSet() {
    if (g_current) g_current->LoginExpiredPanelSet();
}

void ShellBoxes::InitGlobalConfig() {
    if (g_current) g_current->InitGlobalConfig();
}
