#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMode.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeModeTable.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeStartFlag.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
class Toggle;
}  // namespace Engine

namespace Pellmire {

// The wall flip's panels, score, sounds, music and restarts. One scene per mode: a name holding "ZozozezIraze"
// paints blue or red, "VazudazizAvizida" green or red, any other name is plain.
//
// Start panel -> play (start button, or at once after a restart) <-> settings panel; a crash -> over panel 0.8 s
// later. Restart reloads the scene straight into play, home onto the start panel.
class VQZUIController : public ComponentSingleton<VQZUIController, SingletonCreation::FirstWins> {
public:
    static constexpr float kOverPanelDelay = 0.8f;
    static constexpr float kBonusShownSeconds = 1.5f;

    static const ArcadeModeTable& Modes();
    // The pair draw of a coloured mode, one half each: its own colour first, then red.
    static Engine::Color DrawPaint(const ArcadeMode& mode);

    // A run is in play. Outlives reloads; cleared at scene start unless the start flag is set.
    static inline bool playingMode = false;
    // The next load starts play at once.
    static inline ArcadeStartFlag isStart;

    // Scene data.
    Engine::Handle<Engine::GameObject> MenuPanel, GamePanel, SettingPanel, OverPanel;
    Engine::Handle<Engine::Text> ScoreText, OverScoreText, HighScoreText, BonusText;
    Engine::Handle<Engine::AudioSource> Source;
    std::shared_ptr<Engine::AudioClip> Click, Crash, Pick;
    Engine::Handle<Engine::Toggle> ToggleMusic;

    bool IsPause = false;
    int Score = 0;
    // Seconds towards the next point.
    float timer = 0.0f;

    void OnCreated() override;
    void Start() override;
    void Update() override;

    // Buttons.
    void StartTheGame();
    void RestartGame(bool isRestart);
    void PauseGame(bool isPaused);
    void AudioControl();

    void GameOver();
    void CalculateScore();
    void SetAudio();
    // A bonus item picked up: its sound, "+N" shown for a while, the points added (shown at the next point).
    void AddBonus(int points);
    void PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip);

    const ArcadeMode& Mode() const { return _mode; }

private:
    void ShowOverPanel();
    void HideBonus();

    ArcadeMode _mode;
    ArcadeBestScore _best = ArcadeBestScore::SceneHistory();
};

}  // namespace Pellmire
