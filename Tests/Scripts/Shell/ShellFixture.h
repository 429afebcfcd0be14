#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Scene.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/View/Shell/ShellLayout.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace Lumora::Testing {

// A scene holding only the shell, an empty scene to change to, and a network that answers nothing (scene
// changes the shell starts then end in the package error box instead of reaching a socket).
class ShellTest : public SceneTest {
protected:
    static constexpr const char* kShellScene = "ShellHost";
    static constexpr const char* kOtherScene = "Elsewhere";

    // The screen the engine starts with; two scenes of the test's own, outside the scene table.
    ShellTest()
        : SceneTest({.Width = Engine::Screen::kDefaultWidth, .Height = Engine::Screen::kDefaultHeight, .Register = [] {
                         Engine::SceneRegistry::Register(kShellScene, "Tests/ShellHost.scene",
                                                         [](Engine::Scene&) { BuildShell(); });
                         Engine::SceneRegistry::Register(kOtherScene, "Tests/Elsewhere.scene",
                                                         [](Engine::Scene&) { Engine::GameObject::Create("Content"); });
                     }}) {}

    void SetUp() override {
        SceneTest::SetUp();
        _http = std::make_unique<Engine::FakeHttpClient>(Rt().GetMainLoop());
        Engine::IHttpClient::SetCurrent(_http.get());
    }

    void TearDown() override {
        Engine::IHttpClient::SetCurrent(nullptr);
        _http.reset();
        SceneTest::TearDown();
    }

    // Loads the shell's scene and runs its first frame (the shell starts there).
    HotUpdateCtr* StartShell() {
        EXPECT_TRUE(Rt().LoadSceneNow(kShellScene));
        Step();
        return HotUpdateCtr::Instance.Get();
    }

    static Engine::GameObject* Find(std::string_view path) { return UiDriver::Find(path); }
    static bool Shown(std::string_view path) {
        Engine::GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }
    static std::string TextAt(std::string_view path) {
        Engine::GameObject* go = Find(path);
        Engine::Text* text = go ? go->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : std::string("<no text at ") + std::string(path) + ">";
    }

    // The back key pressed and released, one frame each.
    void Back() { Ui().PressKey(Engine::KeyCode::Escape); }

private:
    std::unique_ptr<Engine::FakeHttpClient> _http;
};

}  // namespace Lumora::Testing
