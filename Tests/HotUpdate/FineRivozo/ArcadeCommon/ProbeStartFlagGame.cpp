/*
 * Runs a small test game whose start panel can be skipped after a reload, and registers the scenes
 * that hold it. A scene load builds the canvas, panels, texts and catcher and hands them to a
 * manager. The creation step then picks the mode, ties the panels to flow states and paints; the
 * start step applies the music setting and enters the first state. The static start flag outlives
 * the manager, so a restart asked for before a reload is seen by the next manager.
 */
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ProbeStartFlagGame.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeRestart.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ProbeSceneParts.h"

#include <string>

namespace Lumora::Testing {
namespace {

namespace Parts = ProbeSceneParts;

// The canvas name carries the manager's name, so two managers in one scene keep separate paths,
// such as GameManagerCanvas/GamePanel/MusicToggle.
ProbeStartFlagGame* AddManager(const std::string& objectName) {
    Engine::GameObject* canvas = Parts::Canvas(objectName + "Canvas");
    Engine::Transform* ui = canvas->GetTransform();
    Engine::GameObject* main = Parts::Panel("MainPanel", ui);
    Engine::GameObject* game = Parts::Panel("GamePanel", ui);
    Engine::Toggle* music = Parts::Toggle("MusicToggle", game->GetTransform(), {0, 200}, true);
    Engine::GameObject* over = Parts::Panel("OverPanel", ui);
    Engine::Text* scoreText = Parts::Text("ScoreText", over->GetTransform());
    Engine::Text* bestText = Parts::Text("BestText", over->GetTransform());
    Engine::GameObject* catcher = Parts::SpritePart(objectName + "Catcher", nullptr);

    auto* manager = Engine::GameObject::Create(objectName)->AddComponent<ProbeStartFlagGame>();
    // The listener holds a handle and checks it, because the toggle belongs to another object and
    // may outlast the manager.
    music->OnValueChanged.Add([m = Engine::Handle<ProbeStartFlagGame>(manager)](bool) {
        if (m.Alive()) m->AudioControll();
    });
    // OnCreated and Start read these handles, so they have to be filled before either step runs.
    manager->MainPanel = main;
    manager->GamePanel = game;
    manager->OverPanel = over;
    manager->Catcher = catcher->GetComponent<Engine::SpriteRenderer>();
    manager->ToggleMusic = music;
    manager->OverScoreText = scoreText;
    manager->OverBestText = bestText;
    return manager;
}

}  // namespace

const ArcadeModeTable& ProbeStartFlagGame::Modes() {
    static const ArcadeModeTable modes = ArcadeModeTable::PlainUnlessColoured(
        ArcadeNameTest::Contains,
        {{"MagicalAdventurer", ArcadeColors::Blue}, {"RescueOperation", ArcadeColors::Green}});
    return modes;
}

void ProbeStartFlagGame::RegisterScenes() {
    for (const char* name : {"FoodShopping", "MagicalAdventurer", "RescueOperation"}) {
        Engine::SceneRegistry::Register(name, std::string("Scenes/Tests/") + name + ".scene",
                                        [](Engine::Scene&) { AddManager("GameManager"); });
    }
    // The order matters: with the first-wins rule GameManager becomes the instance and LateManager
    // is the newcomer that goes.
    Engine::SceneRegistry::Register("FoodShoppingTwin", "Scenes/Tests/FoodShoppingTwin.scene", [](Engine::Scene&) {
        AddManager("GameManager");
        AddManager("LateManager");
    });
}

void ProbeStartFlagGame::OnCreated() {
    ++CreatedSteps;
    _mode = Modes().PickActive();
    _flow.AddPanel(MainPanel.Get(), {ProbeFlagState::Start});
    // The game panel is listed for Paused as well, so pausing does not hide it.
    _flow.AddPanel(GamePanel.Get(), {ProbeFlagState::Play, ProbeFlagState::Paused});
    _flow.AddPanel(OverPanel.Get(), {ProbeFlagState::Over});
    ArcadePaint::PaintSpritePair(Catcher.Get(), _mode);
}

void ProbeStartFlagGame::Start() {
    ArcadeMusic::SetAudio(ToggleMusic.Get(), ArcadeMusic::SceneAudioKey(), ArcadeMusic::Read::ZeroIsOff,
                          ArcadeMusic::WhenOn::LeaveAsIs);
    // The flag stays set: every later restart of this kind also skips the start panel.
    if (isStart.IsSet()) {
        ButtonStartGame();
    } else {
        _flow.Enter(ProbeFlagState::Start);
    }
}

void ProbeStartFlagGame::ButtonStartGame() {
    _flow.Enter(ProbeFlagState::Play);
}

void ProbeStartFlagGame::ButtonHome(bool isRestart) {
    // With true, the flag is set when the new scene's manager reaches Start, which goes straight
    // into play; with false it lands on the start panel.
    ArcadeRestart::ReloadWithStartFlag(isStart, isRestart);
}

void ProbeStartFlagGame::AudioControll() {
    ArcadeMusic::OnToggle(ToggleMusic.Get(), ArcadeMusic::SceneAudioKey());
}

void ProbeStartFlagGame::GameOver(int score) {
    _best.RecordAndShow(score, OverScoreText.Get(), OverBestText.Get());
    _flow.Enter(ProbeFlagState::Over);
}

}  // namespace Lumora::Testing
