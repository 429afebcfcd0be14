#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeFlow.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMode.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeModeTable.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <vector>

namespace Engine {
class GameObject;
class Rigidbody2D;
class Text;
class Toggle;
}  // namespace Engine

namespace Lumora::Testing {

enum class ProbeState { Menu, Playing, Pause, Over };

// A test-only game of the restart-in-place kind, built like the real managers on the skeleton: coloured unless
// plain (the names of ball evasion), lazy-find instance, physics movers, "HighScore" best, music not remembered.
//
// Scene "<name>": UICanvas/{StartPanel, GamePanel/{SettingButton, Field}, PausePanel/{ContinueButton, MusicToggle},
// OverPanel/{ScoreText, BestText, RestartButton, HomeButton}}, a Figure to paint, Movers with three bodies.
class ProbeInPlaceGame
    : public ComponentSingleton<ProbeInPlaceGame, SingletonCreation::StoreSelf, SingletonLookup::FindLazily> {
public:
    static const ArcadeModeTable& Modes();
    static constexpr const char* kPlainScene = "BallEvasion";
    // Registers the scene under every name the tests load.
    static void RegisterScenes();

    void OnCreated() override;
    void Update() override;

    void OnClickStart();
    void OnClickSetting();
    void OnClickContinue();
    void OnClickRestart();
    void OnClickToHome();
    void OnClickMusicToggle(Engine::Toggle* toggle);
    void GameOver();

    ArcadeFlow<ProbeState>& Flow() { return _flow; }
    const ArcadeMode& Mode() const { return _mode; }
    std::vector<Engine::Rigidbody2D*> Movers() const;
    static std::vector<Engine::Vector2> StartVelocities();

    // Frames counted while playing, and game taps (presses that were not on a button) while playing.
    int Score = 0;
    int Taps = 0;
    int RunsCleared = 0;

    Engine::Handle<Engine::GameObject> Figure, MoverRoot, StartPanel, GamePanel, PausePanel, OverPanel;
    Engine::Handle<Engine::Text> OverScoreText, OverBestText;

private:
    void ResetRun();

    ArcadeMode _mode;
    ArcadeFlow<ProbeState> _flow{ProbeState::Menu, ProbeState::Playing, ProbeState::Pause};
    ArcadeBestScore _best = ArcadeBestScore::SceneHighScore({.Label = ArcadeBestScore::kBestLabelSpaced});
};

}  // namespace Lumora::Testing
