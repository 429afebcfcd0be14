#pragma once

#include "Engine/Core/Runtime.h"
#include "Engine/Platform/ProtectedStorage.h"
#include "Engine/UI/Text.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/HotUpdateWarmTip.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

namespace Lumora::Testing {

// What the shell shows a screen test: its toast, the back-key stack, a scene switch or a backend request still
// under way, and the login saved on the device. Header only, so the engine-level test support does not link the
// app's scripts; only suites that build the shell include it.
class ShellProbe {
public:
    // The text of the shell's toast bar ("" when there is none).
    static std::string Toast() {
        Engine::Text* text = HotUpdateCtr::Instance->WarmTip->TextStatusBar.Get();
        return text ? text->GetText() : std::string();
    }

    // Panels the back key would close, top first.
    static size_t PanelsOnStack() { return SetActiveRequest::Instance->Count(); }

    // The shell's loading panel is up: a scene switch has not finished.
    static bool LoadingScene() {
        return HotUpdateCtr::Instance.Alive() && HotUpdateCtr::Instance->Package->LoadSceneAsync->ActiveSelf();
    }

    // `scene` is the active scene and the shell has put its loading panel away.
    static bool Entered(const Engine::Runtime& runtime, const std::string& scene) {
        return runtime.ActiveSceneName() == scene && HotUpdateCtr::Instance.Alive() && !LoadingScene();
    }

    // A backend request keeps the shell's wait spinner up.
    static bool AwaitingReplies() { return HotUpdateCtr::Instance->System->WaitWeb->ActiveSelf(); }

    // The saved login as protected storage under `dataPath` holds it, read with the same key file.
    static std::optional<std::string> SavedLogin(const std::string& dataPath) {
        Engine::ProtectedStorage store;
        EXPECT_TRUE(store.Open(dataPath));
        return store.Get(LoginRegistMgr::SavedLoginKey);
    }
};

}  // namespace Lumora::Testing
