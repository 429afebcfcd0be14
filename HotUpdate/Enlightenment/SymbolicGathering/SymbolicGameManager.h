#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Tween/Sequence.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CoursePause.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseStartFlag.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class SymbolicNumberAnim;

namespace Engine {
class AudioClip;
class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

// Symbolic gathering: the left side shows a sum or a difference from 0 to 10, the right side 1 to 10 copies of one
// food, never the same value; tapping the larger side gives 5 points and reveals both values, then the next question.
// A wrong tap or a question left until its clock runs out ends the game. Restart and home reload the scene, restart
// straight into play.
class SymbolicGameManager : public Engine::Component {
public:
    static constexpr int kRightScore = 5;
    // From this score on every question allows the shorter time.
    static constexpr int kFastScore = 75;
    static constexpr float kFastSeconds = 15.0f;
    static constexpr float kFadeInSeconds = 0.8f;
    static constexpr float kFadeOutSeconds = 0.6f;
    static constexpr float kSmokeSeconds = 0.3f;
    static constexpr float kRevealSeconds = 2.5f;
    static constexpr int kMaxValue = 10;

    // Set by restart: the next load of the scene starts the game at once.
    static inline CourseStartFlag _isStart{false};

    Engine::Handle<SymbolicNumberAnim> NumberAnim;
    Engine::Handle<Engine::Text> LeftExpressionText, ScoreText, TimeText, OverCurrentScoreText, OverBestScoreText;
    Engine::Handle<Engine::GameObject> OverPanel, SmokeLeft, SmokeRight, VS, MainPanel, SetPanel;
    Engine::Handle<Engine::Button> BtnSetting;
    // 0 left small value, 1 right small value, 2 left large value, 3 right large value.
    std::array<Engine::Handle<Engine::Image>, 4> Numbers;
    std::vector<std::shared_ptr<Engine::Sprite>> Foods;
    Engine::Handle<Engine::GameObject> FoodImage;
    // Where the right side's foods go.
    Engine::Handle<Engine::Transform> FoodParent;
    Engine::Handle<Engine::Button> ExpressionLeft, ExpressionRight;
    Engine::Handle<Engine::CanvasGroup> ExpressionLeftGroup, ExpressionRightGroup;
    Engine::Handle<Engine::AudioSource> Source;
    // 0 question ready, 1 right answer, 2 to 4 value reveal, 5 and 6 game over.
    std::vector<std::shared_ptr<Engine::AudioClip>> Clips;

    int _leftNum = 0, _rightNum = 0;
    int _num = 0;  // 0 addition, 1 subtraction
    std::string _operatorStr;
    int _leftAnswer = 0, _rightAnswer = 0;
    int _currentAnswer = 0;  // 1: the left side is larger, -1: the right side
    int _currentScore = 0;
    float _totalTime = 20.0f;
    float _remainingTime = 0.0f;

    bool IsGaming() const { return _isGaming; }
    bool IsOver() const { return _over; }

    // The start button: the start panel goes and the first question comes.
    void StartGame();
    void RandomExpression();
    void BtnSelectAnswer(int i);
    void BtnPause(bool isPause);
    void BtnRestart(bool isRestart);
    void AudioControll(const Engine::Toggle* toggle);
    void GameOver();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DrawQuestion();
    void FillFoods();
    void SetAnswersUsable(bool usable);
    void Reveal();
    void StopAnim();
    void ShowTime();
    void PlayClip(size_t index);

    bool _isGaming = false;
    bool _over = false;
    int _shownSeconds = -1;
    Engine::Sequence _fadeIn;
    Engine::Sequence sequence;
    Engine::TweenHandle _smokeDelay, _nextDelay;
    Engine::RoutineHandle routine1, routine2;
    CoursePause _pause;
    ArcadeBestScore _best = ArcadeBestScore::SceneHistory();
};
