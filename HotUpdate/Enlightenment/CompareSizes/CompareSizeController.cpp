/*
 * Runs a timed sorting puzzle from deal to deal. Deal draws the numbers, fills the tiles and slots
 * and stores the wanted order; TestRow compares the slot row with that order and starts Win, which
 * scores and moves on to NextPuzzle. Update counts the time down and calls End when it runs out.
 * isPlay gates both the clock and the check, so it is cleared while a win is celebrated, while the
 * settings are open and after the end.
 */
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeController.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeItem.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeSlot.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/View/UiKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

void SetShown(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

// Child i of `container` for i below n, made from `original` past the end; children from n on are hidden.
Engine::GameObject* CellOf(Engine::Transform* container, const Engine::GameObject& original, int i) {
    // Existing children are reused by index, so the containers grow only when a deal needs more
    // cells than any before it.
    if (i < container->ChildCount()) {
        Engine::GameObject* cell = container->GetChild(i)->GetGameObject();
        cell->SetActive(true);
        return cell;
    }
    Engine::GameObject* cell = Engine::Instantiate(original, container);
    cell->SetActive(true);
    return cell;
}

}  // namespace

void CompareSizeController::Start() {
    ValidateSceneData();
    isPlay = false;
    if (!GameStatic::IsGameMain) StartBtnOnClick();
}

void CompareSizeController::ValidateSceneData() {
    // Deal needs this limit: it draws distinct numbers from 1 to 30, and a count above 30 would
    // loop forever. The maximum is corrected first because the minimum is clamped against it: 35
    // to 40 becomes 30 to 30.
    if (CompareNumMax > kLargest || CompareNumMin < 1 || CompareNumMin > CompareNumMax) {
        Engine::Log::Error("CompareSizes: the count of numbers must stay within 1 to 30");
        CompareNumMax = std::clamp(CompareNumMax, 1, kLargest);
        CompareNumMin = std::clamp(CompareNumMin, 1, CompareNumMax);
    }
}

void CompareSizeController::StartBtnOnClick() {
    SetShown(MainPanel, false);
    SetShown(GamePanel, true);
    CurrTime = float(WaitTime);
    ShowTime();
    isPlay = true;
    isTip = false;
    CurrNumCount = CompareNumMin;
    CurrLevelTimes = 1;
    Play(LargeToSmall);
    Deal();
}

void CompareSizeController::ShowTime() {
    // "F0" of the time left; formatted only when the whole number shown changes.
    const long shown = std::lround(CurrTime);
    if (shown == _shownTime) return;
    _shownTime = shown;
    if (Engine::Text* text = GameTimeText.Get()) text->SetText(Engine::Format::Fixed(CurrTime, 0));
}

void CompareSizeController::Deal() {
    std::vector<int> numbers;
    // A repeated draw is thrown away and drawn again, so 7, 7, 12 gives the two numbers 7 and 12.
    // Without ties there is exactly one right order.
    while (int(numbers.size()) < CurrNumCount) {
        const int n = Engine::Random::RangeInclusive(1, kLargest);
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
    }
    // Tiles from the last puzzle are sent back before the children of the choice area are counted
    // and reused below.
    for (const auto& item : Items) {
        if (CompareSizeItem* i = item.Get()) i->ToChoiceArea();
    }
    Items.clear();
    Engine::Transform* choice = ChoiceGroup.Get();
    Engine::Transform* row = PosGroup.Get();
    const Engine::GameObject* tile = ChoiceItem.Get();
    const Engine::GameObject* slot = PosItem.Get();
    if (!choice || !row || !tile || !slot) return;
    const int n = int(numbers.size());
    for (int i = 0; i < n; ++i) {
        auto* item = CellOf(choice, *tile, i)->GetComponent<CompareSizeItem>();
        item->SetNumber(numbers[size_t(i)]);
        Items.push_back(Engine::Handle<CompareSizeItem>(item));
    }
    for (int i = n; i < choice->ChildCount(); ++i) choice->GetChild(i)->GetGameObject()->SetActive(false);

    // Six slots at the larger width would need 1656 units; at 244 they take 1464, close to the
    // 1380 of five large ones.
    const Engine::Vector2 size = n > 5 ? Engine::Vector2{244.0f, 254.0f} : Engine::Vector2{276.0f, 286.0f};
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* cell = CellOf(row, *slot, i);
        cell->SetName("Slot" + std::to_string(i));
        cell->GetComponent<CompareSizeSlot>()->ClearItem();
        UiKit::RectOf(cell)->SetSizeDelta(size);
        const Engine::Handle<CompareSizeSlot> h(cell->GetComponent<CompareSizeSlot>());
        // Slot cells are reused from deal to deal, so the search keeps each one in the list only
        // once.
        if (std::find(Slots.begin(), Slots.end(), h) == Slots.end()) Slots.push_back(h);
    }
    for (int i = n; i < row->ChildCount(); ++i) row->GetChild(i)->GetGameObject()->SetActive(false);
    TargetOrder = numbers;
    // Largest first: numbers 7, 21, 12 give the order 21, 12, 7, which TestRow compares slot by
    // slot from child 0.
    std::sort(TargetOrder.begin(), TargetOrder.end(), std::greater<>());
}

void CompareSizeController::Update() {
    if (!isPlay) return;
    CurrTime -= Engine::Time::DeltaTime();
    ShowTime();
    // The warning sounds once per puzzle; NextPuzzle clears isTip. With the default values it
    // comes after 22 of the first 30 seconds.
    if (!isTip && CurrTime <= float(WrongTipTime)) {
        isTip = true;
        Play(WrongClip);
    }
    if (CurrTime <= 0.0f) End();
}

void CompareSizeController::TestRow() {
    if (!isPlay) return;
    const Engine::Transform* row = PosGroup.Get();
    if (!row) return;
    // The first slot that differs ends the check without any penalty, so a half-filled or wrong
    // row simply stays in play. Hidden slots past the count are not looked at.
    for (size_t i = 0; i < TargetOrder.size(); ++i) {
        if (int(i) >= row->ChildCount()) return;
        const auto* slot = row->GetChild(int(i))->GetGameObject()->GetComponent<CompareSizeSlot>();
        if (!slot || slot->Num != TargetOrder[i]) return;
    }
    // Stops the clock and blocks another TestRow, so one solved row starts one Win.
    isPlay = false;
    StartCoroutine(Win());
}

Engine::Routine CompareSizeController::Win() {
    Play(GameWinClip);
    // Waits out the winning sound before the score changes and new tiles are dealt; with no clip
    // the wait is zero.
    co_await Engine::Seconds(GameWinClip ? GameWinClip->Length() : 0.0);
    Score += kPuzzleScore;
    if (Engine::Text* text = GameScoreText.Get()) text->SetText(std::to_string(Score));
    NextPuzzle();
}

void CompareSizeController::NextPuzzle() {
    ++CurrLevelTimes;
    ShowTime();
    isPlay = true;
    // The counter starts at 1, so with LevelUpTimes at 5 the first step up comes after four solved
    // puzzles. It then restarts from 0, and later steps take five.
    if (CurrLevelTimes >= LevelUpTimes) {
        CurrNumCount = std::clamp(CurrNumCount + 1, CompareNumMin, CompareNumMax);
        CurrLevelTimes = 0;
        // Two seconds less per step, down to 15: from 30 it goes 28, 26 and so on to 16, then 15.
        // The time keeps shrinking after the number count has reached its maximum.
        WaitTime = std::clamp(WaitTime - 2, kShortestWait, kLongestWait);
    }
    isTip = false;
    CurrTime = float(WaitTime);
    Deal();
}

void CompareSizeController::End() {
    isPlay = false;
    if (Engine::Text* text = EndScoreText.Get()) text->SetText(std::to_string(Score));
    // The score label is already written above, so only the best score's label is passed.
    _best.RecordAndShow(Score, nullptr, EndHistoryScoreText.Get());
    SetShown(OverPanel, true);
    Play(GameOverClip);
}

void CompareSizeController::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = AudioSource.Get(); source && clip) source->PlayOneShot(clip);
}

// Pausing works through isPlay alone: with it cleared, Update leaves the time as it is and TestRow
// accepts no solution.
void CompareSizeController::SetBtnOnClick(bool open) {
    SetShown(SetPanel, open);
    // Closing resumes only what ran before the pause: not a puzzle being won, nor one already over.
    if (open) {
        _playingBeforePause = isPlay;
        isPlay = false;
    } else {
        isPlay = _playingBeforePause;
    }
}

void CompareSizeController::HomeBtnOnClick(bool isMain) {
    CourseGame::ReloadActive(isMain);
}

void CompareSizeController::Toggle_Music(Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}
