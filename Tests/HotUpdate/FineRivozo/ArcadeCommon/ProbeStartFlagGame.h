#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeFlow.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMode.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeModeTable.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeStartFlag.h"
#include "Scripts/Tools/ComponentSingleton.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
class Text;
class Toggle;
}  // namespace Engine

namespace Lumora::Testing {

enum class ProbeFlagState { Start, Play, Paused, Over };

// A test-only game of the reload-with-start-flag kind (the names of food shopping): plain unless coloured,
// first-wins instance, the "History" best, the music setting remembered under the scene name + "Audio".
//
// Scene "<name>": UICanvas/{MainPanel, GamePanel/MusicToggle, OverPanel/{ScoreText, BestText}}, a Catcher sprite.
// The scene "FoodShoppingTwin" holds a second manager, created after the first.
class ProbeStartFlagGame : public ComponentSingleton<ProbeStartFlagGame, SingletonCreation::FirstWins> {
public:
    static const ArcadeModeTable& Modes();
    static void RegisterScenes();

    static inline ArcadeStartFlag isStart;

    void OnCreated() override;
    void Start() override;

    void ButtonStartGame();
    void ButtonHome(bool isRestart);
    void AudioControll();
    void GameOver(int score);

    ArcadeFlow<ProbeFlagState>& Flow() { return _flow; }
    const ArcadeMode& Mode() const { return _mode; }
    int CreatedSteps = 0;

    Engine::Handle<Engine::GameObject> MainPanel, GamePanel, OverPanel;
    Engine::Handle<Engine::SpriteRenderer> Catcher;
    Engine::Handle<Engine::Toggle> ToggleMusic;
    Engine::Handle<Engine::Text> OverScoreText, OverBestText;

private:
    ArcadeMode _mode;
    ArcadeFlow<ProbeFlagState> _flow{ProbeFlagState::Start, ProbeFlagState::Play, ProbeFlagState::Paused};
    ArcadeBestScore _best = ArcadeBestScore::SceneHistory();
};

}  // namespace Lumora::Testing
