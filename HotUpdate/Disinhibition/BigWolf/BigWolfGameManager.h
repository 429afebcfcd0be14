#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Tween/TweenHandle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseStartFlag.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <vector>

class BigWolfPigPlay;
class BigWolfSafeHouse;
class BigWolfWolfPlay;

namespace Engine {
class AudioClip;
class AudioSource;
class Text;
class Toggle;
}  // namespace Engine

// Big wolf: the pig is steered into the safe house; from then on up to three wolves come in from the edges and close
// in on it while the joystick aims the house's cannon. A shot wolf scores 1, a wolf at the guard zone costs 3, a wolf
// on the pig, a negative score or the end of the 60 s clock ends the game. Restart and home reload the scene, restart
// straight into play.
class BigWolfGameManager : public ComponentSingleton<BigWolfGameManager> {
public:
    static constexpr float kPlaySeconds = 60.0f;
    static constexpr size_t kWolvesOnField = 3;
    // The pig starts on the movement area's edge pulled this far in towards the middle.
    static constexpr float kStartPull = 0.6f;

    // Set by restart: the next load of the scene starts the game at once.
    static inline CourseStartFlag isRestart{false};

    Engine::Handle<Engine::GameObject> Sheep;
    Engine::Handle<BigWolfPigPlay> SheepPlay;
    Engine::Handle<Engine::GameObject> Wolf;
    std::vector<Engine::Handle<BigWolfWolfPlay>> WolfList;
    Engine::Handle<BigWolfSafeHouse> House;
    Engine::Handle<Engine::GameObject> MainPanel, GamePanel, SetPanel, GameOverPanel;
    Engine::Handle<Engine::Text> TextTime, TextScore, TxtGameOverScore, TextGameGreatScore;
    Engine::Handle<Engine::AudioSource> SoundSource;
    std::shared_ptr<Engine::AudioClip> ClipEnter, ClipWolfSound, ClipGameHint, ClipFireSound, ClipDefeat;
    float RemainingTime = kPlaySeconds;
    int Score = 0;

    void GameStart();
    void GameSet();
    void GameContinue();
    void GameBackHome();
    void GameRestart();
    void ToggleMusic(const Engine::Toggle* toggle);

    // Adds `delta` to the score and shows it (a negative score ends the game at the clock's next look).
    void AddScore(int delta);
    void RemoveWolf(const BigWolfWolfPlay* wolf);
    bool IsPaused() const;
    bool IsOver() const;
    void GameOver();
    void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowScore();
    void ShowTime();
    void SpawnWolf();

    int _shownSeconds = -1;
    // The glides the settings panel paused, and only those, play again when it closes.
    std::vector<Engine::TweenHandle> _pausedTweens;
    ArcadeBestScore _best = ArcadeBestScore::SceneHistory();
};
