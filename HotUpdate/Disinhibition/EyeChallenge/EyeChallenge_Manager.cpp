/*
 * Runs the game from menu to game over. StartGame loads the level's values, then DealBoard fills
 * both grids and records in gridIsSame which positions match. Taps arrive at OnCellTap, which
 * changes score and time and, after the last match, schedules the next DealBoard. Update counts
 * the seconds down; a countdown at zero or a score below zero leads to GameOver. Ending or
 * restarting goes through StopGame, which cancels delayed calls that would otherwise act on a
 * later board.
 */
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Manager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Pool.h"
#include "Scripts/View/UiKit.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int64_t kSecondUs = 1000000;
// Redraws of a picture that must differ, and of a cell to mark, before the first fitting one is taken instead.
constexpr int kMaxRedraws = 64;

// In the order of Level's fields: matching cells, points for a right tap, points for a wrong one,
// starting seconds, seconds added by a right tap. Clearing a board on the first level brings 6 *
// 10 = 60 points and 6 * 7 = 42 seconds.
const std::array<EyeChallenge_Manager::Level, 3> kLevels{{
    {6, 10, -5, 100, 7},
    {5, 15, -10, 80, 5},
    {4, 20, -15, 60, 3},
}};

void SetShown(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

void SetText(const Engine::Handle<Engine::Text>& text, int value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::to_string(value));
}

// Comparing with the first entry is enough: if none differs from it, all are the same. An empty
// set skips the loop, so front() is not called on it.
bool HasTwoPictures(const std::vector<std::shared_ptr<Engine::Sprite>>& set) {
    for (const auto& sprite : set) {
        if (sprite && sprite != set.front()) return true;
    }
    return false;
}

}  // namespace

// Out-of-range values take the nearest level: -1 gives the first and 7 the third.
const EyeChallenge_Manager::Level& EyeChallenge_Manager::LevelOf(int difficulty) {
    return kLevels[static_cast<size_t>(std::clamp(difficulty, 0, static_cast<int>(kLevels.size()) - 1))];
}

void EyeChallenge_Manager::Start() {
    ValidateSceneData();
    _courseDiff = CourseGame::CourseDifficulty();
    CourseGame::ShowLevelTag(LeftTopLevelGroup.Get(), _courseDiff);
    isGameStart = false;
    ShowMenu();
}

// Prepares what the later steps rely on: sets that can supply a non-matching pair, and at least
// one grid size. _sets keeps pointers to the member vectors, not copies, so a set changed after
// this check is used unchecked.
void EyeChallenge_Manager::ValidateSceneData() {
    _sets.clear();
    for (const auto* set : {&sprites1, &sprites2, &sprites3}) {
        if (HasTwoPictures(*set)) {
            _sets.push_back(set);
        } else {
            Engine::Log::Error("EyeChallenge: a picture set without two different pictures is left out");
        }
    }
    for (GridConfig& config : gridConfigs) {
        if (config.gridX < 2 || config.gridY < 1) {
            Engine::Log::Error("EyeChallenge: grid " + config.gridName + " is smaller than 2 rows by 1 column");
            // LayOut divides by gridX - 1, so a single row would divide by zero.
            config.gridX = std::max(config.gridX, 2);
            config.gridY = std::max(config.gridY, 1);
        }
    }
    if (gridConfigs.empty()) {
        Engine::Log::Error("EyeChallenge: no grid sizes; 3 x 4 is used");
        gridConfigs.push_back({"3x4", 3, 4});
    }
    // A short list is only reported; PlayClip stays silent for an index that has no clip.
    if (Clips.size() < kClipCount) Engine::Log::Error("EyeChallenge: fewer than 14 clips");
}

void EyeChallenge_Manager::ShowMenu() {
    SetShown(MenuPanel, true);
    SetShown(DiffPanel, false);
    SetShown(Game, false);
    SetShown(GamePanel, false);
    SetShown(SetPanel, false);
    SetShown(GameOverPanel, false);
}

void EyeChallenge_Manager::OnPlayBtnOnClick() {
    const int difficulty = CourseGame::CourseDifficulty();
    // Where the course fixes the difficulty, the chooser is skipped.
    if (CourseGame::FixesDifficulty(difficulty)) {
        StartGame(difficulty);
        return;
    }
    SetShown(DiffPanel, true);
    SetShown(MenuPanel, false);
    SetShown(Game, false);
}

void EyeChallenge_Manager::StartGame(int difficulty) {
    // A restart can come while the next board is still pending; without this the delayed deal
    // would replace the new game's first board.
    StopGame();
    SetShown(MenuPanel, false);
    SetShown(DiffPanel, false);
    SetShown(Game, true);
    SetShown(GamePanel, true);
    SetShown(SetPanel, false);
    SetShown(GameOverPanel, false);
    Score = kStartScore;
    _second = 0.0f;
    _micros = 0;
    _lastMicros = Engine::Time::GameMicros();

    const int row = DropdownGird.Get() ? DropdownGird.Get()->Value() : 0;
    const GridConfig& config = gridConfigs[static_cast<size_t>(std::clamp(row, 0, int(gridConfigs.size()) - 1))];
    _gridX = config.gridX;
    _gridY = config.gridY;
    // The value is saved as given and clamped only for use, so a restart goes through the same
    // clamp again.
    Engine::Prefs::SetInt(kDiffKey, difficulty);
    _diff = std::clamp(difficulty, 0, static_cast<int>(kLevels.size()) - 1);
    const Level& level = LevelOf(_diff);
    pairCount = level.PairCount;
    // Each match needs a cell of its own, so the count may not exceed the grid. The smallest built
    // grid has 3 * 4 = 12 cells for at most 6 matches.
    if (pairCount > _gridX * _gridY) {
        Engine::Log::Error("EyeChallenge: more matching cells than the grid " + config.gridName + " holds");
        pairCount = _gridX * _gridY;
    }
    _correctScore = level.Right;
    _wrongScore = level.Wrong;
    AddTime = level.AddTime;
    Timer = level.StartTime;
    // Drawn once per game, so all boards of a game share one picture set. With no usable set the
    // pointer is null and DrawPicture returns null.
    currentSprites =
        _sets.empty() ? nullptr : _sets[static_cast<size_t>(Engine::Random::RangeExclusive(0, int(_sets.size())))];
    SetText(TimeText, Timer);
    SetText(ScoreText, Score);
    isGameStart = true;
    DealBoard();
}

// Stops play but leaves the cells where they are; they go back to the pools at the next deal.
void EyeChallenge_Manager::StopGame() {
    isGameStart = false;
    CancelInvoke(&EyeChallenge_Manager::DealBoard);
    for (auto* grid : {&list1, &list2}) {
        for (auto& row : *grid) {
            for (auto& cell : row) {
                if (EyeChallenge_Grid* c = cell.Get()) c->StopPending();
            }
        }
    }
}

bool EyeChallenge_Manager::IsDealPending() const {
    return IsInvoking(&EyeChallenge_Manager::DealBoard);
}

void EyeChallenge_Manager::ReturnCells() {
    for (auto [grid, pool] : {std::pair{&list1, list1Parent.Get()}, std::pair{&list2, list2Parent.Get()}}) {
        for (auto& row : *grid) {
            for (auto& cell : row) {
                if (EyeChallenge_Grid* c = cell.Get()) {
                    c->StopPending();
                    if (pool) pool->Return(c->GetGameObject());
                }
            }
        }
        // The handles are dropped once the cells are back in their pools, so a cell is not
        // returned twice.
        grid->clear();
    }
}

std::shared_ptr<Engine::Sprite> EyeChallenge_Manager::DrawPicture() const {
    if (!currentSprites || currentSprites->empty()) return nullptr;
    return (*currentSprites)[static_cast<size_t>(Engine::Random::RangeExclusive(0, int(currentSprites->size())))];
}

// Draws at random until the picture differs, at most 64 times, then takes the first different one
// in the set. Null comes back only if no draw or entry differs from the other picture, or if the
// differing one is itself null.
std::shared_ptr<Engine::Sprite> EyeChallenge_Manager::DrawPictureUnlike(
    const std::shared_ptr<Engine::Sprite>& other) const {
    for (int i = 0; i < kMaxRedraws; ++i) {
        auto picture = DrawPicture();
        if (picture != other) return picture;
    }
    if (currentSprites) {
        for (const auto& picture : *currentSprites) {
            if (picture != other) return picture;
        }
    }
    return nullptr;
}

// Works in phases: return the old cells, take new ones, lay them out, choose the matching
// positions, fill the others with unlike pictures, then dress both sides. Pictures are settled in
// left and right before any cell is touched.
void EyeChallenge_Manager::DealBoard() {
    correctClick = 0;
    ReturnCells();
    EyeChallenge_Pool* pools[2] = {list1Parent.Get(), list2Parent.Get()};
    if (!pools[0] || !pools[1]) return;
    const auto rows = static_cast<size_t>(_gridX), columns = static_cast<size_t>(_gridY);
    for (auto* grid : {&list1, &list2}) grid->assign(rows, std::vector<Engine::Handle<EyeChallenge_Grid>>(columns));
    for (size_t i = 0; i < rows; ++i) {
        for (size_t j = 0; j < columns; ++j) {
            for (int g = 0; g < 2; ++g) {
                Engine::GameObject* cell = pools[g]->Take();
                if (cell) cell->SetName("Cell" + std::to_string(i) + "_" + std::to_string(j));
                (g == 0 ? list1 : list2)[i][j] =
                    Engine::Handle<EyeChallenge_Grid>(cell ? cell->GetComponent<EyeChallenge_Grid>() : nullptr);
            }
        }
    }
    LayOut();

    gridIsSame.assign(rows, std::vector<bool>(columns, false));
    std::vector<std::vector<std::shared_ptr<Engine::Sprite>>> left(
        rows, std::vector<std::shared_ptr<Engine::Sprite>>(columns));
    auto right = left;
    int marked = 0, draws = 0;
    while (marked < pairCount) {
        size_t i = static_cast<size_t>(Engine::Random::RangeExclusive(0, _gridX));
        size_t j = static_cast<size_t>(Engine::Random::RangeExclusive(0, _gridY));
        if (gridIsSame[i][j]) {
            // Draws that hit a marked cell are counted over the whole board. With 6 matches, 64 *
            // 6 = 384 of them are allowed before the scan below takes over, so the loop ends even
            // with unlucky draws.
            if (++draws < kMaxRedraws * pairCount) continue;
            // Bounded: the first unmarked cell in row order.
            for (size_t k = 0; k < rows * columns && gridIsSame[i][j]; ++k) {
                // Turns a running index into a position: with 4 columns, k = 5 is row 1, column 1.
                i = k / columns;
                j = k % columns;
            }
        }
        gridIsSame[i][j] = true;
        // One draw serves both sides; two separate draws could differ and break the match.
        left[i][j] = right[i][j] = DrawPicture();
        ++marked;
    }
    for (size_t i = 0; i < rows; ++i) {
        for (size_t j = 0; j < columns; ++j) {
            if (gridIsSame[i][j]) continue;
            left[i][j] = DrawPicture();
            right[i][j] = DrawPictureUnlike(left[i][j]);
        }
    }
    for (size_t i = 0; i < rows; ++i) {
        for (size_t j = 0; j < columns; ++j) {
            // Each side gets its own colour draw, so a matching pair shares its picture but not
            // necessarily its colour.
            if (EyeChallenge_Grid* a = list1[i][j].Get())
                a->Deal(int(i), int(j), _diff, left[i][j], CourseGame::CoinColor());
            if (EyeChallenge_Grid* b = list2[i][j].Get())
                b->Deal(int(i), int(j), _diff, right[i][j], CourseGame::CoinColor());
        }
    }
}

// Sizes both grids from the first one's rectangle so that their cells line up. For 3 rows of 4 in
// 500 by 700 with spacing 12, the width gives a side of 116, below the height's limit of 700 / 3,
// and the row spacing becomes (700 - 3 * 116) / 2 = 176.
void EyeChallenge_Manager::LayOut() {
    Engine::GridLayoutGroup* a = list1Layout.Get();
    Engine::GridLayoutGroup* b = list2Layout.Get();
    if (!a || !b) return;
    const Engine::Rect rect = UiKit::RectOf(a)->Rect();
    const float spacingX = a->Spacing().x;
    float side = (rect.width - spacingX * float(_gridY - 1)) / float(_gridY);
    // A grid too tall for its rectangle would overlap its rows: the side then fits the height.
    side = std::min(side, rect.height / float(_gridX));
    const float spacingY = (rect.height - side * float(_gridX)) / float(_gridX - 1);
    for (Engine::GridLayoutGroup* layout : {a, b}) {
        layout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
        layout->SetConstraintCount(_gridY);
        layout->SetCellSize({side, side});
        layout->SetSpacing({spacingX, spacingY});
    }
}

void EyeChallenge_Manager::OnCellTap(int row, int column) {
    // Taps after the game has stopped are ignored, and positions are checked before they index the
    // grids.
    if (!isGameStart || row < 0 || column < 0 || row >= _gridX || column >= _gridY) return;
    const auto i = static_cast<size_t>(row), j = static_cast<size_t>(column);
    EyeChallenge_Grid* a = list1[i][j].Get();
    EyeChallenge_Grid* b = list2[i][j].Get();
    if (gridIsSame[i][j]) {
        // The left cell speaks for the pair, since ShowRight disables both buttons together.
        if (a && !a->Tappable()) return;
        for (EyeChallenge_Grid* cell : {a, b}) {
            if (cell) cell->ShowRight();
        }
        PlayClip(0, 4);
        Timer += AddTime;
        ChangeScore(_correctScore);
        // Equality with the incremented count is met once per board, so one deal is scheduled. The
        // game keeps running during the delay, and a wrong tap then still costs points.
        if (++correctClick == pairCount) Invoke(&EyeChallenge_Manager::DealBoard, kNextBoardDelay);
        return;
    }
    for (EyeChallenge_Grid* cell : {a, b}) {
        if (cell) cell->ShowWrong();
    }
    PlayClip(5, 8);
    ChangeScore(_wrongScore);
}

void EyeChallenge_Manager::ChangeScore(int delta) {
    Score += delta;
    SetText(ScoreText, Score);
    // Exactly 0 plays on; only a negative score ends the game. On the second level, 5 - 10 = -5 is
    // shown and recorded as 0.
    if (Score < 0) {
        Score = 0;
        SetText(ScoreText, Score);
        GameOver();
    }
}

void EyeChallenge_Manager::Update() {
    const int64_t now = Engine::Time::GameMicros();
    const int64_t frame = now - _lastMicros;
    // Moved on even while paused or stopped, so that time is not charged to the countdown on
    // resuming.
    _lastMicros = now;
    if (!isGameStart || CourseGame::IsPaused(SetPanel)) return;
    _micros += frame;
    _second = float(_micros) / float(kSecondUs);
    if (_micros < kSecondUs) return;
    _micros = 0;
    _second = 0.0f;
    if (--Timer <= 0) {
        Timer = 0;
        SetText(TimeText, Timer);
        GameOver();
        return;
    }
    SetText(TimeText, Timer);
}

void EyeChallenge_Manager::GameOver() {
    // Play stops before the result is shown, so no tap or delayed deal can change the score or
    // board behind the panel.
    StopGame();
    PlayClip(9, 13);
    SetShown(GameOverPanel, true);
    _best.RecordAndShow(Score, GameOverScoreText.Get(), BestScoreText.Get());
}

void EyeChallenge_Manager::PlayClip(int first, int last) {
    // Both ends are included: PlayClip(5, 8) chooses among four clips.
    const int index = Engine::Random::RangeInclusive(first, last);
    Engine::AudioSource* source = audioSource.Get();
    if (!source || index >= int(Clips.size())) return;
    source->PlayOneShot(Clips[static_cast<size_t>(index)]);
}

void EyeChallenge_Manager::OnBackBtnOnClick() {
    StopGame();
    ShowMenu();
}

void EyeChallenge_Manager::OnHomeBtnOnClick() {
    StopGame();
    ShowMenu();
}

void EyeChallenge_Manager::OnRestartBtnOnClick() {
    // Uses the difficulty saved by the last StartGame, or 0 if none is stored. The grid size is
    // read from the dropdown again.
    StartGame(Engine::Prefs::GetInt(kDiffKey, 0));
}

void EyeChallenge_Manager::OnSettingBtnOnClick() {
    // Showing this panel is what pauses the countdown: Update passes it to IsPaused, and no
    // separate flag is kept here.
    SetShown(SetPanel, true);
}

void EyeChallenge_Manager::OnContinueBtnOnClick() {
    SetShown(SetPanel, false);
}

void EyeChallenge_Manager::Toggle_Music(Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsMute);
}
