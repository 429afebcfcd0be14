/*
 * Puts messages on screen at once and leaves it to coroutines to take them down after a wait in
 * game time. Widgets are resolved from their handles again after the wait, because they may be
 * destroyed while a coroutine is suspended, and a missing one just skips its step.
 */
#include "Scripts/View/Shell/HotUpdateWarmTip.h"

#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Model/SingletonManager/ErrorLogManager.h"

void HotUpdateWarmTip::InitWarmTipSet() {
    if (Engine::Text* log = TextLogToScreen.Get()) log->GetGameObject()->SetActive(IsLogText);
    ErrorLogManager::GetInstance().StartListening();
}

void HotUpdateWarmTip::StatusBarTip(const std::string& conent) {
    Engine::GameObject* bar = StatusBar.Get();
    if (!bar) return;
    // A visible bar already has a routine counting down, so no second one starts: a toast sent 1.0
    // s after the first stays for the remaining 0.8 s.
    if (bar->ActiveSelf()) {
        if (Engine::Text* text = TextStatusBar.Get()) text->SetText(conent);
        return;
    }
    StartCoroutine(StatusBarRoutine(conent));
}

// The text is taken by value, so the coroutine owns a copy and does not depend on the caller's
// string.
Engine::Routine HotUpdateWarmTip::StatusBarRoutine(std::string conent) {
    if (Engine::GameObject* bar = StatusBar.Get()) bar->SetActive(true);
    if (Engine::Text* text = TextStatusBar.Get()) text->SetText(conent);
    co_await Engine::Seconds(StatusBarSeconds);
    if (Engine::GameObject* bar = StatusBar.Get()) bar->SetActive(false);
    if (Engine::Text* text = TextStatusBar.Get()) text->SetText("");
}

void HotUpdateWarmTip::OpenNotReachable() {
    Engine::GameObject* box = NotReachable.Get();
    if (!box) return;
    if (SetActiveRequest::Instance.Alive()) {
        SetActiveRequest::Instance->OpenObject(box);
    } else {
        box->SetActive(true);
    }
}

void HotUpdateWarmTip::ShowLogText(const std::string& text, double seconds) {
    Engine::Text* log = TextLogToScreen.Get();
    if (!log) return;
    log->SetText(text);
    // The old timer must stop first, or it would wipe the new text: a 5 s text replaced after 4 s
    // would leave its successor 1 s.
    StopCoroutine(_logText);
    _logText = StartCoroutine(ClearLogTextRoutine(seconds));
}

Engine::Routine HotUpdateWarmTip::ClearLogTextRoutine(double seconds) {
    co_await Engine::Seconds(seconds);
    if (Engine::Text* log = TextLogToScreen.Get()) log->SetText("");
}
