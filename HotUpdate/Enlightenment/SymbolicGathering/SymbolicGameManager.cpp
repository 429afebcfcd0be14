/*
 * Runs a timed comparison game: an expression on the left against a number of food pictures on the
 * right. RandomExpression sets up a round and fades it in, and the end of the fade starts the
 * clock and opens the answers. A right answer leads through fade-out, smoke and Reveal back to
 * RandomExpression; a wrong one or a spent clock leads to GameOver. _isGaming is true while the
 * clock runs and answers count, and _over stays set once the game has ended. Tween callbacks, not
 * Update, move the game from stage to stage.
 */
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicGameManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicGatheringScenes.h"
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicNumberAnim.h"

#include <cmath>

namespace {

// These are positions in Clips, so the order of that list matters. Reveal and game-over sounds are
// drawn at random from their ranges, both ends included.
constexpr size_t kClipReady = 0;
constexpr size_t kClipRight = 1;
constexpr int kClipRevealFirst = 2, kClipRevealLast = 4;
constexpr int kClipOverFirst = 5, kClipOverLast = 6;

void SetUsable(const Engine::Handle<Engine::Button>& button, bool usable) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(usable);
}

}  // namespace

void SymbolicGameManager::Start() {
    if (_isStart.IsSet()) {
        // Cleared before the game starts, so one request skips the main panel only once.
        _isStart.Set(false);
        StartGame();
    }
}

void SymbolicGameManager::StartGame() {
    CourseGame::SetShown(MainPanel, false);
    RandomExpression();
}

void SymbolicGameManager::RandomExpression() {
    // Hidden first so that the object is enabled afresh each round, even if it was still showing.
    CourseGame::SetShown(VS, false);
    CourseGame::SetShown(VS, true);
    _fadeIn.Kill();
    _fadeIn = Engine::Sequence::Create();
    _fadeIn.Append(Engine::DOFade(ExpressionLeftGroup.Get(), 1.0f, kFadeInSeconds).SetEase(Engine::Ease::InCirc));
    _fadeIn.Join(Engine::DOFade(ExpressionRightGroup.Get(), 1.0f, kFadeInSeconds).SetEase(Engine::Ease::InCirc));
    _fadeIn.AppendCallback([this] {
        // Until this callback runs, Update and BtnSelectAnswer return at once, so the fade costs
        // the player no time.
        if (_over) return;
        SetAnswersUsable(true);
        PlayClip(kClipReady);
        _isGaming = true;
    });
    _remainingTime = _totalTime;
    ShowTime();
    DrawQuestion();
    FillFoods();
}

void SymbolicGameManager::DrawQuestion() {
    // Draws again on a tie, because an answer can only be 1 or -1.
    do {
        _num = Engine::Random::RangeInclusive(0, 1);
        _operatorStr = _num == 0 ? "+" : "-";
        _leftNum = Engine::Random::RangeInclusive(1, 9);
        // Subtraction takes away at most the left number, so the result is never negative;
        // addition is limited so that the sum stays within kMaxValue.
        _rightNum = _num == 1 ? Engine::Random::RangeInclusive(0, _leftNum)
                              : Engine::Random::RangeInclusive(0, kMaxValue - _leftNum);
        _leftAnswer = _num == 1 ? _leftNum - _rightNum : _leftNum + _rightNum;
        _rightAnswer = Engine::Random::RangeInclusive(1, kMaxValue);
    } while (_leftAnswer == _rightAnswer);
    CourseGame::SetText(LeftExpressionText,
                        Engine::Format::Integer(_leftNum) + _operatorStr + Engine::Format::Integer(_rightNum));
    // 1 means the left side is larger, -1 the right: 3+4 against 5 foods gives 1. BtnSelectAnswer
    // compares the pressed button's value with this.
    _currentAnswer = _leftAnswer > _rightAnswer ? 1 : -1;
}

void SymbolicGameManager::FillFoods() {
    Engine::Transform* parent = FoodParent.Get();
    const Engine::GameObject* original = FoodImage.Get();
    if (!parent || !original) return;
    for (int i = parent->ChildCount(); i-- > 0;) {
        Engine::GameObject* old = parent->GetChild(i)->GetGameObject();
        // Out of the layout at once; the object itself goes at the end of the frame.
        old->SetActive(false);
        Engine::Destroy(old);
    }
    // One sprite is drawn for the whole round; with an empty list the copies keep the template's
    // picture.
    const std::shared_ptr<Engine::Sprite> food =
        Foods.empty() ? nullptr : Foods[size_t(Engine::Random::RangeInclusive(0, int(Foods.size()) - 1))];
    for (int i = 0; i < _rightAnswer; ++i) {
        Engine::GameObject* go = Engine::Instantiate(*original, parent);
        if (Engine::Image* image = go->GetComponent<Engine::Image>(); image && food) image->SetSprite(food);
        go->SetActive(true);
    }
}

void SymbolicGameManager::Update() {
    if (!_isGaming) return;
    _remainingTime -= Engine::Time::DeltaTime();
    ShowTime();
    if (_remainingTime <= 0.0f) GameOver();
}

// The clock's text is written only when its whole second changes: the frames between write nothing.
void SymbolicGameManager::ShowTime() {
    // Rounds to the nearest second, so 2.4 shows 2 and 0.4 already shows 0 while the round still
    // runs.
    const int seconds = int(std::lround(double(_remainingTime)));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    CourseGame::SetText(TimeText, Engine::Format::Integer(seconds < 0 ? 0 : seconds));
}

void SymbolicGameManager::BtnSelectAnswer(int i) {
    if (!_isGaming || _over) return;
    if (i != _currentAnswer) {
        GameOver();
        return;
    }
    PlayClip(kClipRight);
    _currentScore += kRightScore;
    // The shorter limit takes effect when RandomExpression next refills the clock.
    if (_currentScore >= kFastScore) _totalTime = kFastSeconds;
    CourseGame::SetText(ScoreText, Engine::Format::Integer(_currentScore));

    // Stops the clock and makes further presses count for nothing until the next fade-in ends.
    _isGaming = false;
    SetAnswersUsable(false);
    sequence.Kill();
    sequence = Engine::Sequence::Create();
    sequence.Append(Engine::DOFade(ExpressionLeftGroup.Get(), 0.0f, kFadeOutSeconds).SetEase(Engine::Ease::InQuart));
    sequence.Join(Engine::DOFade(ExpressionRightGroup.Get(), 0.0f, kFadeOutSeconds).SetEase(Engine::Ease::InQuart));
    sequence.AppendCallback([this] {
        CourseGame::SetShown(SmokeLeft, true);
        CourseGame::SetShown(SmokeRight, true);
        _smokeDelay = Engine::Tween::DelayedCall(
            kSmokeSeconds, [this] { Reveal(); }, true);
    });
}

void SymbolicGameManager::Reveal() {
    PlayClip(size_t(Engine::Random::RangeInclusive(kClipRevealFirst, kClipRevealLast)));
    if (SymbolicNumberAnim* anim = NumberAnim.Get()) {
        // Numbers holds the losing images at 0 (left) and 1 (right), the winning ones at 2 (left)
        // and 3 (right). With 7 against 5, the 5 goes to Numbers[1] and the 7 to Numbers[2].
        if (_currentAnswer == 1) {
            anim->ShowFailNum(_rightAnswer, Numbers[1].Get());
            routine1 = anim->StartCoroutine(anim->ShowWinNum(_leftAnswer, Numbers[2]));
        } else {
            anim->ShowFailNum(_leftAnswer, Numbers[0].Get());
            routine2 = anim->StartCoroutine(anim->ShowWinNum(_rightAnswer, Numbers[3]));
        }
    }
    CourseGame::SetShown(SmokeLeft, false);
    CourseGame::SetShown(SmokeRight, false);
    _nextDelay = Engine::Tween::DelayedCall(
        kRevealSeconds,
        [this] {
            if (_over) return;
            RandomExpression();
            StopAnim();
        },
        true);
}

void SymbolicGameManager::StopAnim() {
    // Kills only the answer's fade-out; the new round's _fadeIn, started just before this call,
    // must survive.
    sequence.Kill();
    if (SymbolicNumberAnim* anim = NumberAnim.Get()) {
        anim->StopCoroutine(routine1);
        anim->StopCoroutine(routine2);
    }
    routine1 = routine2 = {};
    for (const Engine::Handle<Engine::Image>& number : Numbers) {
        if (Engine::Image* image = number.Get()) image->GetGameObject()->SetActive(false);
    }
}

void SymbolicGameManager::SetAnswersUsable(bool usable) {
    SetUsable(ExpressionLeft, usable);
    SetUsable(ExpressionRight, usable);
    SetUsable(BtnSetting, usable);
}

void SymbolicGameManager::GameOver() {
    if (_over) return;
    // Set before anything else, so the result is recorded once and pending callbacks start no new
    // round.
    _over = true;
    PlayClip(size_t(Engine::Random::RangeInclusive(kClipOverFirst, kClipOverLast)));
    _isGaming = false;
    CourseGame::SetShown(OverPanel, true);
    _best.RecordAndShow(_currentScore, OverCurrentScoreText.Get(), OverBestScoreText.Get());
}

void SymbolicGameManager::BtnPause(bool isPause) {
    if (isPause) {
        // _pause decides through its return value whether the clock stops; on closing it is told
        // whether the game is over.
        if (_pause.Open(SetPanel.Get(), _isGaming)) _isGaming = false;
        return;
    }
    if (_pause.Close(SetPanel.Get(), _over)) _isGaming = true;
}

void SymbolicGameManager::BtnRestart(bool isRestart) {
    CourseGame::ReloadScene(_isStart, isRestart, SymbolicGatheringScenes::kMain);
}

void SymbolicGameManager::AudioControll(const Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}

void SymbolicGameManager::OnDestroy() {
    // The pending callbacks hold a bare this, so none may run after the object is gone.
    Engine::TweenManager::KillAll();
}

void SymbolicGameManager::PlayClip(size_t index) {
    // An index beyond the list or an empty slot plays nothing.
    if (Engine::AudioSource* source = Source.Get(); source && index < Clips.size() && Clips[index])
        source->PlayOneShot(Clips[index]);
}
