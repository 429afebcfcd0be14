/*
 * Builds a small arcade game in code and runs it, so that the shared arcade helpers can be tried
 * together in one scene. Build makes the panels, the figure and the moving bodies, then adds the
 * manager and hands it these objects. Once created, the manager picks its mode from the active
 * scene, ties panels to states, resets the run and enters the menu. Clicks then move the flow
 * between states, and both the first run and each restart go through ResetRun.
 */
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ProbeInPlaceGame.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeInput.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeRestart.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ProbeSceneParts.h"

#include <string>

namespace Lumora::Testing {
namespace {

namespace Parts = ProbeSceneParts;

// Looks the game up at each click instead of capturing it, since the buttons are built before the
// manager exists. A click while there is no instance does nothing.
void Bind(Engine::Button* button, void (ProbeInPlaceGame::*handler)()) {
    button->OnClick.Add([handler] {
        if (ProbeInPlaceGame* game = ProbeInPlaceGame::Instance.Get()) (game->*handler)();
    });
}

// The same content is built under every registered name, so scenes differ only in the mode the
// manager picks from the name.
void Build(Engine::Scene&) {
    Engine::GameObject* canvas = Parts::Canvas("UICanvas");
    Engine::Transform* ui = canvas->GetTransform();
    Engine::GameObject* start = Parts::Panel("StartPanel", ui);
    Engine::GameObject* game = Parts::Panel("GamePanel", ui);
    Bind(Parts::Button("SettingButton", game->GetTransform(), {120, 80}, {500, 300}),
         &ProbeInPlaceGame::OnClickSetting);
    // An image without a button, so a press on it while playing counts as a game tap.
    Parts::Image("Field", game->GetTransform(), {300, 300}, {-300, 0});
    Engine::GameObject* pause = Parts::Panel("PausePanel", ui);
    Bind(Parts::Button("ContinueButton", pause->GetTransform(), {200, 80}, {0, -100}),
         &ProbeInPlaceGame::OnClickContinue);
    Engine::Toggle* music = Parts::Toggle("MusicToggle", pause->GetTransform(), {0, 100}, true);
    // Both the toggle and the game are looked up when the value changes: the toggle through a
    // captured handle, the game through its instance, which is not there yet at this point.
    music->OnValueChanged.Add([music = Engine::Handle<Engine::Toggle>(music)](bool) {
        if (ProbeInPlaceGame* g = ProbeInPlaceGame::Instance.Get()) g->OnClickMusicToggle(music.Get());
    });
    Engine::GameObject* over = Parts::Panel("OverPanel", ui);
    Engine::Text* scoreText = Parts::Text("ScoreText", over->GetTransform());
    Engine::Text* bestText = Parts::Text("BestText", over->GetTransform());
    Bind(Parts::Button("RestartButton", over->GetTransform(), {200, 80}, {-150, -200}),
         &ProbeInPlaceGame::OnClickRestart);
    Bind(Parts::Button("HomeButton", over->GetTransform(), {200, 80}, {150, -200}), &ProbeInPlaceGame::OnClickToHome);

    // A figure of every kind of part: nested sprites, a world text, a mesh sharing one material, an empty pivot.
    Engine::GameObject* figure = Parts::SpritePart("Figure", nullptr);
    Engine::GameObject* body = Parts::SpritePart("Body", figure->GetTransform());
    Parts::SpritePart("Eye", body->GetTransform());
    Engine::GameObject* pivot = Engine::GameObject::Create("Pivot", figure->GetTransform());
    Parts::SpritePart("Hand", pivot->GetTransform());
    Engine::GameObject* label = Engine::GameObject::Create("Label", figure->GetTransform());
    label->AddComponent<Engine::Text>();
    // Both shells start on one material, so painting them in different colours works only if each
    // gets its own instance.
    auto shared = Engine::Material::Create("Standard");
    for (const char* name : {"ShellA", "ShellB"}) {
        Engine::GameObject* shell = Engine::GameObject::Create(name, figure->GetTransform());
        shell->AddComponent<Engine::MeshFilter>();
        shell->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(shared);
    }
    // The tails bring the paintable parts to 19: five sprites and texts, two shells and twelve
    // tails. With so many draws, two paints rarely give the same mix.
    for (int i = 0; i < 12; ++i) Parts::SpritePart("Tail" + std::to_string(i), figure->GetTransform());

    Engine::GameObject* movers = Engine::GameObject::Create("Movers");
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* ball = Engine::GameObject::Create("Ball" + std::to_string(i), movers->GetTransform());
        // The same spacing as in ResetRun, x = 0, 3 and 6, so a restart puts the balls back where
        // the scene placed them.
        ball->GetTransform()->SetPosition({static_cast<float>(i) * 3.0f, 0.0f, 0.0f});
        ball->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0.0f);
    }

    auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<ProbeInPlaceGame>();
    // OnCreated reads the panels, the figure and the movers, so these fields have to be set before
    // it runs.
    manager->Figure = figure;
    manager->MoverRoot = movers;
    manager->StartPanel = start;
    manager->GamePanel = game;
    manager->PausePanel = pause;
    manager->OverPanel = over;
    manager->OverScoreText = scoreText;
    manager->OverBestText = bestText;
}

}  // namespace

const ArcadeModeTable& ProbeInPlaceGame::Modes() {
    // Built on the first call and kept, so the returned reference stays valid. The plain test goes
    // first: BallEvasionOceanAdventure is plain although it also holds the blue name.
    static const ArcadeModeTable modes = ArcadeModeTable::ColouredUnlessPlain(
        ArcadeNameTest::Contains, kPlainScene, {{"OceanAdventure", ArcadeColors::Blue}}, ArcadeColors::Green);
    return modes;
}

void ProbeInPlaceGame::RegisterScenes() {
    // The names cover each outcome: BallEvasion and the joined name are plain, OceanAdventure is
    // red and blue, and TouchZoo and NoSuchMode fall to red and green.
    for (const char* name : {"BallEvasion", "TouchZoo", "OceanAdventure", "BallEvasionOceanAdventure", "NoSuchMode"}) {
        Engine::SceneRegistry::Register(name, std::string("Scenes/Tests/") + name + ".scene", Build);
    }
}

std::vector<Engine::Vector2> ProbeInPlaceGame::StartVelocities() {
    return {{2.0f, 1.0f}, {-1.5f, 3.0f}, {0.0f, -4.0f}};
}

void ProbeInPlaceGame::OnCreated() {
    // Picked before ResetRun, which paints the figure with this mode. It is not picked again on a
    // restart in place.
    _mode = Modes().PickActive();
    _flow.AddPanel(StartPanel.Get(), {ProbeState::Menu});
    // Listed for Pause too, so the game stays visible behind the pause panel.
    _flow.AddPanel(GamePanel.Get(), {ProbeState::Playing, ProbeState::Pause});
    _flow.AddPanel(PausePanel.Get(), {ProbeState::Pause});
    _flow.AddPanel(OverPanel.Get(), {ProbeState::Over});
    ResetRun();
    _flow.Enter(ProbeState::Menu);
}

void ProbeInPlaceGame::Update() {
    if (!_flow.IsPlaying()) return;
    ++Score;
    // A press on a button is left out, so clicking SettingButton does not count as a game tap.
    if (ArcadeInput::TapBegan() && !ArcadeInput::IsButton()) ++Taps;
}

void ProbeInPlaceGame::OnClickStart() {
    _flow.Enter(ProbeState::Playing);
}

void ProbeInPlaceGame::OnClickSetting() {
    // The flow is handed the bodies only here; OnClickContinue passes none.
    _flow.Pause(Movers());
}

void ProbeInPlaceGame::OnClickContinue() {
    _flow.Resume();
}

void ProbeInPlaceGame::OnClickRestart() {
    // The scene is kept, so the run's state has to be cleared by ResetRun. OnClickToHome reloads
    // the scene instead.
    _flow.RestartInPlace(ProbeState::Playing, [this] { ResetRun(); });
}

void ProbeInPlaceGame::OnClickToHome() {
    ArcadeRestart::ReloadActiveScene();
}

void ProbeInPlaceGame::OnClickMusicToggle(Engine::Toggle* toggle) {
    // Called without a key, so the volume changes but nothing is stored.
    ArcadeMusic::OnToggle(toggle);
}

void ProbeInPlaceGame::GameOver() {
    // Done before entering Over, so the texts are filled in by the time their panel is shown.
    _best.RecordAndShow(Score, OverScoreText.Get(), OverBestText.Get());
    _flow.Enter(ProbeState::Over);
}

std::vector<Engine::Rigidbody2D*> ProbeInPlaceGame::Movers() const {
    Engine::GameObject* root = MoverRoot.Get();
    // Passing true includes inactive bodies. Without a root the list is empty, and ResetRun then
    // moves nothing.
    return root ? root->GetComponentsInChildren<Engine::Rigidbody2D>(true) : std::vector<Engine::Rigidbody2D*>{};
}

void ProbeInPlaceGame::ResetRun() {
    Score = 0;
    Taps = 0;
    // Counts resets and is never cleared itself: 1 after creation, 2 after the first restart.
    ++RunsCleared;
    const auto velocities = StartVelocities();
    const auto movers = Movers();
    // Bodies and velocities are paired by index and the shorter list ends the loop. Ball1, for
    // example, goes to x = 3 with velocity (-1.5, 3).
    for (size_t i = 0; i < movers.size() && i < velocities.size(); ++i) {
        movers[i]->SetPosition({static_cast<float>(i) * 3.0f, 0.0f});
        movers[i]->SetVelocity(velocities[i]);
    }
    ArcadePaint::PaintTree(Figure.Get(), _mode);
}

}  // namespace Lumora::Testing
