/*
 * Builds one canvas holding a game panel and three dialogs, wires each button to a handler of the
 * caller, and returns pointers to the parts the game changes later. Only the start dialog is left
 * active; switching panels afterwards is the game's work, through the returned pointers. The score
 * labels likewise hold placeholder text until the game writes to them.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr Color kInk = ScenePalette::Ink;
// The games' own dim behind their dialogs, over the painted figures in the coloured modes.
constexpr Color kShade = UiKit::Rgb(0x000000, 0.45f);

SceneUi::Dialog Dialog(const std::string& name, Engine::Transform* canvas, const SceneArt& art, Vector2 size) {
    // The dialogs share this shade and box picture, so a change here restyles all of them; the
    // caller picks only name, parent and size.
    return SceneUi::MakeDialog(name, canvas, size, {},
                               {.Shade = kShade, .BoxColor = Color::white, .BoxSprite = art.Ui("PanelBox")});
}

}  // namespace

ArcadePanels::Built ArcadePanels::Build(const SceneArt& art, const Texts& texts, const Handlers& handlers,
                                        const Options& options) {
    const SceneUi::ButtonLook button{.Size = {520.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")};
    Engine::Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    Built built;

    built.Game = UiKit::Stretched("GamePanel", canvas);
    Engine::GameObject* bar =
        UiKit::Rect("TopBar", built.Game->GetTransform(), {0.5f, 1.0f}, {1080.0f, 150.0f}, {0.0f, -75.0f});
    // On a dark backdrop the bar gets no image and the score text turns white; otherwise ink text
    // sits on a mostly opaque white strip. The two choices belong together, since ink on a dark
    // backdrop would be hard to read.
    if (!options.OnDark) UiKit::AddImage(bar, UiKit::Rgb(0xFFFFFF, 0.8f), false);
    built.TopBar = bar->GetTransform();
    const Color hud = options.OnDark ? Color::white : kInk;
    UiKit::Label("ScoreTitle", built.TopBar, "得分", 40, hud, {120.0f, 60.0f}, {-440.0f, 0.0f});
    built.Score = UiKit::Label("Score", built.TopBar, "0", 56, hud, {160.0f, 80.0f}, {-310.0f, 0.0f});
    // A copy, so the pause button keeps the shared picture while the dialog buttons keep their
    // larger size.
    SceneUi::ButtonLook small = button;
    small.Size = {170.0f, 110.0f};
    SceneUi::Button("BtnSetting", built.TopBar, "暂停", {420.0f, 0.0f}, ScenePalette::Blue, small, handlers.Pause);
    built.Game->SetActive(false);

    const SceneUi::Dialog start = Dialog(options.StartName, canvas, art, {860.0f, 760.0f});
    UiKit::Label("Title", start.Box, texts.Title, 100, kInk, {800.0f, 180.0f}, {0.0f, 220.0f});
    UiKit::Label("Hint", start.Box, texts.Hint, 44, kInk, {760.0f, 220.0f}, {0.0f, 20.0f});
    SceneUi::Button("BtnStart", start.Box, "开始游戏", {0.0f, -200.0f}, ScenePalette::Orange, button, handlers.Start);
    built.Start = start.Panel;

    const SceneUi::Dialog settings = Dialog(options.SettingsName, canvas, art, {800.0f, 1000.0f});
    UiKit::Label("Title", settings.Box, "暂停", 80, kInk, {600.0f, 140.0f}, {0.0f, 360.0f});
    // The handler is copied into the callback because `handlers` is only a reference and may be
    // gone when the toggle changes. Calling an empty std::function throws, hence the test. The
    // toggle argument is dropped; the handler reaches the toggle through the returned `Music`.
    built.Music = SceneUi::LabelledToggle("MusicToggle", settings.Box, "音乐", {0.0f, 180.0f}, {}, true,
                                          [music = handlers.Music](Engine::Toggle*) {
                                              if (music) music();
                                          });
    // Buttons are 140 high and placed 180 apart (0, -180, -360), which leaves gaps of 40. A
    // further button in this column needs a taller box or tighter steps.
    SceneUi::Button("BtnResume", settings.Box, "继续游戏", {0.0f, 0.0f}, ScenePalette::Blue, button, handlers.Resume);
    SceneUi::Button("BtnRestart", settings.Box, "重新开始", {0.0f, -180.0f}, ScenePalette::Orange, button,
                    handlers.Restart);
    SceneUi::Button("BtnHome", settings.Box, "返回首页", {0.0f, -360.0f}, ScenePalette::Green, button, handlers.Home);
    settings.Panel->SetActive(false);
    built.Settings = settings.Panel;

    const SceneUi::Dialog over = Dialog(options.OverName, canvas, art, {800.0f, 1000.0f});
    UiKit::Label("Title", over.Box, "游戏结束", 80, kInk, {600.0f, 140.0f}, {0.0f, 380.0f});
    UiKit::Label("ScoreTitle", over.Box, "本次得分", 48, kInk, {400.0f, 80.0f}, {0.0f, 250.0f});
    built.OverScore =
        UiKit::Label("OverScore", over.Box, "0", 110, ScenePalette::Score, {600.0f, 150.0f}, {0.0f, 130.0f});
    built.OverBest = UiKit::Label("HighScore", over.Box, "", 48, kInk, {700.0f, 90.0f}, {0.0f, -10.0f});
    // Restart and home run the same handlers as in the settings dialog, so those handlers must
    // work both in a paused run and after a finished one.
    SceneUi::Button("BtnRestart", over.Box, "再玩一次", {0.0f, -180.0f}, ScenePalette::Orange, button,
                    handlers.Restart);
    SceneUi::Button("BtnHome", over.Box, "返回首页", {0.0f, -360.0f}, ScenePalette::Green, button, handlers.Home);
    over.Panel->SetActive(false);
    built.Over = over.Panel;
    return built;
}
