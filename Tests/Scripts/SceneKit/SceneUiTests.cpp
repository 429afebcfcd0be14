// The kit's UI pieces as a game uses them: panel buttons calling their handlers (after the click sound), the music
// toggle handing itself to its handler, dialogs that take the taps meant for what lies beneath.
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/UiDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

// Stands in for a game's script: its methods are handed to the kit as handlers and write down each
// call in order, so a test can compare whole sequences.
struct Game : Engine::Component {
    std::vector<std::string> heard;
    std::vector<bool> music;
    void Click() { heard.push_back("click"); }
    void Resume() { heard.push_back("resume"); }
    void Home() { heard.push_back("home"); }
    // A null toggle is recorded as false, so a handler called without its toggle fails the test
    // where true is expected, instead of crashing.
    void Music(Engine::Toggle* toggle) { music.push_back(toggle && toggle->IsOn()); }
};

class SceneUiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        _ui = std::make_unique<UiDriver>(Rt());
        // The builder runs inside LoadSceneNow, so `game` is set once the load returns. It
        // captures this fixture and must not run after the fixture is gone.
        Engine::SceneRegistry::Register("Kit", "Scenes/Tests/Kit.scene", [this](Engine::Scene&) { Build(); });
        ASSERT_TRUE(Rt().LoadSceneNow("Kit"));
        Step();
    }
    void TearDown() override {
        // The driver was made from the runtime, so it is released before the engine is torn down.
        _ui.reset();
        EngineTest::TearDown();
    }

    // Builds one button and two dialogs on one canvas. SetPanel keeps its content inside the box
    // named Card and has a click sound; EndUI hangs its content on the panel itself and has none.
    // The object paths in the tests follow from this.
    void Build() {
        game = Engine::GameObject::Create("Game")->AddComponent<Game>();
        Engine::Transform* ui = UiKit::ScreenCanvas("UICanvas")->GetTransform();
        // Beneath the dialog: a button that must not hear a tap on the dialog's shade.
        UiKit::MakeButton("Below", ui, "下面", {300.0f, 120.0f}, {0.0f, 800.0f}, Engine::Color::white,
                          Engine::Color::white, UiKit::Call(game, &Game::Home));
        const SceneUi::Dialog pause = SceneUi::MakeDialog("SetPanel", ui, {800.0f, 1000.0f}, {}, {.BoxName = "Card"});
        SceneUi::MusicToggle("ToggleAudio", pause.Content, {0.0f, 200.0f}, game, &Game::Music);
        SceneUi::Actions<Game>(pause.Content, game, {},
                               {{"BtnResume", "继续游戏", {0.0f, 0.0f}, ScenePalette::Green, &Game::Resume},
                                {"BtnHome", "返回首页", {0.0f, -200.0f}, ScenePalette::Blue, &Game::Home}},
                               &Game::Click);
        const SceneUi::Dialog end = SceneUi::MakeDialog("EndUI", ui, {800.0f, 1000.0f}, {}, {.ContentInBox = false});
        SceneUi::Actions<Game>(end.Content, game, {},
                               {{"BtnHome", "返回首页", {0.0f, -200.0f}, ScenePalette::Blue, &Game::Home}});
        // EndUI is built last, so if it stayed visible it would lie over SetPanel and take its
        // taps. It is hidden only after its buttons are in place.
        end.Panel->SetActive(false);
    }

    Game* game = nullptr;
    std::unique_ptr<UiDriver> _ui;
};

// Follows the buttons of both dialogs, then removes the game from under them.
TEST_F(SceneUiTest, PanelButtonsCallTheirHandlerAfterTheSoundAndNothingOnceTheGameIsGone) {
    ASSERT_TRUE(_ui->Click("UICanvas/SetPanel/Card/BtnResume"));
    ASSERT_TRUE(_ui->Click("UICanvas/SetPanel/Card/BtnHome"));
    // Each tap leaves two entries, the sound first and the button's own handler second.
    EXPECT_EQ(game->heard, (std::vector<std::string>{"click", "resume", "click", "home"}));
    EXPECT_EQ(_ui->TextOf("UICanvas/SetPanel/Card/BtnHome"), "返回首页");

    UiDriver::Find("UICanvas/SetPanel")->SetActive(false);
    UiDriver::Find("UICanvas/EndUI")->SetActive(true);
    ASSERT_TRUE(_ui->Click("UICanvas/EndUI/BtnHome")) << "content on the overlay, over its box";
    EXPECT_EQ(game->heard.back(), "home");
    // Four entries came from the two taps on SetPanel. EndUI's button adds just "home", which
    // makes five.
    EXPECT_EQ(game->heard.size(), 5u) << "no click sound where none was asked for";

    // The button outlives the object its handler belongs to. The tap must still land but call
    // nothing; `game` dangles from here on and must not be read again.
    Engine::DestroyImmediate(game->GetGameObject());
    EXPECT_TRUE(_ui->Click("UICanvas/EndUI/BtnHome"));
}

TEST_F(SceneUiTest, TheMusicToggleStartsOnQuietlyAndHandsItselfToItsHandler) {
    auto* toggle = UiDriver::Find("UICanvas/SetPanel/Card/ToggleAudio")->GetComponent<Engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(game->music.empty()) << "setting the start value raises no change";
    EXPECT_EQ(_ui->TextOf("UICanvas/SetPanel/Card/ToggleAudio/Label"), "音乐");
    // The toggle starts on, so the tap on its box turns it off and the next tap, on the row, turns
    // it on again: false, then true.
    ASSERT_TRUE(_ui->Click("UICanvas/SetPanel/Card/ToggleAudio/Box")) << "the box is part of the row's tap";
    ASSERT_TRUE(_ui->Click("UICanvas/SetPanel/Card/ToggleAudio"));
    EXPECT_EQ(game->music, (std::vector<bool>{false, true}));
}

TEST_F(SceneUiTest, ADialogsShadeTakesTheTapsMeantForWhatLiesBeneath) {
    // Click() reports failure when something else covers the target. The plain tap after it goes
    // to the same point on the screen, to show that the button does not hear it either.
    EXPECT_FALSE(_ui->Click("UICanvas/Below")) << "the shade is on top";
    _ui->Tap(_ui->ScreenCenterOf("UICanvas/Below"));
    EXPECT_TRUE(game->heard.empty());
    UiDriver::Find("UICanvas/SetPanel")->SetActive(false);
    ASSERT_TRUE(_ui->Click("UICanvas/Below"));
    EXPECT_EQ(game->heard, (std::vector<std::string>{"home"}));
}

}  // namespace
}  // namespace Lumora::Testing
