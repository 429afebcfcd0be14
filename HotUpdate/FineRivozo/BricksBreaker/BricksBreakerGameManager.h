#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeFlow.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMode.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeModeTable.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerGameState.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioClip;
class GameObject;
class Rigidbody2D;
class Text;
class Toggle;
}  // namespace Engine

class BricksBreakerBall;
class BricksBreakerPlayer;

// The game: states and panels, the two levels with their timer and quota, the score, the balls in play and the
// pick-ups that broken bricks drop. One scene per mode, told apart by exact name: "BricksBreaker" is plain,
// "CatExterminateRat" paints red and blue, any other name ("PickingPeach") red and green.
//
// Menu -> (start) Interval -> (tap) Playing <-> Setting; level 1 won -> Interval of level 2 -> (tap) Playing;
// level 2 won, time out, last ball lost or the deadly pick-up -> GameOver; restart -> Interval of level 1; home
// reloads the scene into Menu. Pause is the Setting state: movers are stopped by their velocities, and the timer,
// the paddle and its restores run only in Playing.
class BricksBreakerGameManager
    : public ComponentSingleton<BricksBreakerGameManager, SingletonCreation::FirstWins, SingletonLookup::FindLazily> {
public:
    static constexpr int kBrickScore = 100;
    static constexpr int kBridgeScore = 1000;
    // A broken brick drops a pick-up when a draw from 0 to 99 is at most this (24 in 100, 3 in 100 each).
    static constexpr int kDropLimit = 23;
    static constexpr float kBallsDropHeightLevel1 = 0.0f;
    static constexpr float kBallsDropHeightLevel2 = 10.0f;

    static const ArcadeModeTable& Modes();
    struct LevelRule {
        float Time;
        int Quota;
    };
    // The level table of a scene (level 1 or 2); nothing for a name it does not know, which keeps its values.
    static std::optional<LevelRule> LevelRuleOf(std::string_view sceneName, int level);

    // Scene data.
    Engine::Handle<Engine::GameObject> level1, level2;
    Engine::Handle<Engine::GameObject> StartUI, GameUI, SetPanel, EndUI;
    Engine::Handle<Engine::Text> GameScoreText, TimeText, OverUIScoreText, OverUIHighScoreText;
    // "第1关" above the field, and the launch hint shown while the game waits for the tap.
    Engine::Handle<Engine::Text> LevelText;
    Engine::Handle<Engine::GameObject> TapHint;
    std::vector<std::shared_ptr<Engine::AudioClip>> audioClips;
    Engine::Handle<Engine::GameObject> right, left, top, bottom;
    // Pick-up templates, by what their catch does.
    Engine::Handle<Engine::GameObject> balls, laser, slow, fast, expand, shrink, death, bigball;
    Engine::Handle<Engine::GameObject> ballParent;
    // Holds the falling pick-ups, so pause and reset find them.
    Engine::Handle<Engine::GameObject> dropParent;
    Engine::Handle<Engine::GameObject> mainBallTemplate;

    // Bricks broken this level, and the level's quota.
    int BreakBricks = 0;
    int NormalBricks = 33;
    int Score = 0;
    int Level = 1;
    int BallCount = 1;
    bool IsClickToStart = false;
    Engine::Handle<BricksBreakerBall> MainBall;
    Engine::Handle<BricksBreakerPlayer> player;
    Engine::Handle<Engine::GameObject> currentLevelInstance;
    // The mode's second colour.
    Engine::Color color1 = ArcadeColors::Green;
    // The world point of the screen's top-right corner.
    Engine::Vector3 ScreenToWorldSizeDiv2;

    void OnCreated() override;
    void Update() override;

    // Buttons.
    void OnClickPlaying();
    void OnClickSetting();
    void OnClickResume();
    void OnClickRestart();
    void OnClickGoHome();
    void OnClickAudioToggle(Engine::Toggle* toggle);

    // Every change of the score goes through here: `score`, or the old score plus `score`.
    void SetScore(int score, bool isAdd);
    void ResetGame(int level, bool continuePlay);
    void ChangeState(BricksBreakerGameState state);
    void CompleteLevel();
    void UpdateOverUIScore();
    void EnsureMainBallExists();
    // A ball broke a brick: score, count, and in play perhaps a pick-up.
    void SetBallCount();
    // A ball reached the bottom wall: the last one ends the game, any other is lost.
    void BallReachedBottom(BricksBreakerBall& ball);
    // The main ball at speed 5 and at rest, silent, and the game waiting for the launch tap.
    void ResetMainBallForLaunch();
    void SetMainBall(BricksBreakerBall* ball);

    BricksBreakerGameState State() const { return _flow.State(); }
    bool IsPlaying() const { return _flow.IsPlaying(); }
    const ArcadeMode& Mode() const { return _mode; }
    const std::string& SceneName() const { return _sceneName; }
    float TimeTotal() const { return _timeTotal; }
    float TimeCount() const { return _timeCount; }
    float SafeDisToBorder() const { return _safeDisToBorder; }
    const ArcadeBestScore& Best() const { return _best; }
    // Every ball under ballParent, hidden ones too.
    std::vector<BricksBreakerBall*> Balls() const;
    std::vector<Engine::GameObject*> Drops() const;
    // Every body the pause stops: balls, pick-ups and laser shots.
    std::vector<Engine::Rigidbody2D*> Movers() const;

private:
    void PaintBallAndPaddle();
    void ShowTime(float seconds);
    void DropItem(int item);
    void ClearDrops();
    void StopBalls();

    std::string _sceneName;
    ArcadeMode _mode;
    float _timeTotal = 90.0f;
    float _timeCount = 90.0f;
    float _safeDisToBorder = 0.0f;
    ArcadeFlow<BricksBreakerGameState> _flow{BricksBreakerGameState::Menu, BricksBreakerGameState::Playing,
                                             BricksBreakerGameState::Setting};
    ArcadeBestScore _best = ArcadeBestScore::SceneHighScore(
        {.Label = ArcadeBestScore::kTopScoreLabel, .WriteBackUnchanged = false, .SaveAtOnce = true});
};
