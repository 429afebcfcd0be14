/*
 * Runs the rounds of the fruit-catching game: it picks the fruit to ask for, spawns falling copies
 * of a template, and keeps score and lives from what the fruits report. StartBtnOnClick resets the
 * numbers and opens the guide, and StartGame then sets isPlaying, which lets fruits and basket
 * move. Enough right catches lead through BeginCompletion, a timed wait in Update and
 * EndCompletion to the next fruit; running out of lives leads to End. After End, _over makes
 * further reports and starts of play return early.
 */
#include "HotUpdate/Enlightenment/OrchardHarvest/OHGameManager.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHBasket.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHItem.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/View/UiKit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

// The index of a name is cast straight to FruitType, so the order must match the enum: "grape" at
// 2 gives FruitType::Grape. Names are in lower case because the lookup lowers its input first.
constexpr std::array<const char*, 12> kFruitNames{"apple",  "banana",    "grape",      "lemon",
                                                  "orange", "peach",     "pear",       "pineapple",
                                                  "pitaya", "starfruit", "strawberry", "watermelon"};

}  // namespace

FruitType OHGameManager::GetFruitTypeByName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (size_t i = 0; i < kFruitNames.size(); ++i) {
        if (lower == kFruitNames[i]) return FruitType(i);
    }
    // A name outside the table counts as an apple.
    return FruitType::Apple;
}

void OHGameManager::Start() {
    if (fruits.size() < 2) Engine::Log::Error("OrchardHarvest: the fruit list needs at least two fruits");
    // Outside the main-menu mode the start panel is skipped and the guide opens at once.
    if (!GameStatic::IsGameMain) StartBtnOnClick();
}

void OHGameManager::StartBtnOnClick() {
    Score = 0;
    Health = kLives;
    _over = false;
    UpdateTexts();
    CourseGame::SetShown(MainPanel, false);
    CourseGame::SetShown(GamePanel, true);
    CourseGame::SetShown(GuidePanel, true);
    CourseGame::SetShown(OverPanel, false);
    AskForFruit();
}

void OHGameManager::StartGame() {
    if (_over) return;
    isPlaying = true;
    CourseGame::SetShown(GuidePanel, false);
    SpawnRoutine.Start(MinSpawnInterval, MaxSpawnInterval);
}

void OHGameManager::AskForFruit() {
    CollectedCount = 0;
    if (Engine::Image* name = FruitNameDisplayImage.Get()) name->GetGameObject()->SetActive(false);
    if (fruits.empty()) return;
    const int n = int(fruits.size());
    // The draw repeats until it differs from the last fruit asked for. The check on n keeps a list
    // of one from looping forever, and before the first round the current target is -1, so the
    // first draw stands.
    int pick = Engine::Random::RangeExclusive(0, n);
    while (n >= 2 && pick == CurrentTargetFruit) pick = Engine::Random::RangeExclusive(0, n);
    CurrentTargetFruit = pick;
    const Fruit& fruit = fruits[size_t(pick)];
    if (Engine::Image* icon = FruitIcon.Get()) icon->SetSprite(fruit.FruitSprite);
    if (OHBasket* basket = Basket.Get()) basket->SetLabel(fruit.FruitName);
    UpdateTexts();
}

void OHGameManager::Update() {
    if (_completing && !_pause.IsOpen()) {
        _completionLeft -= Engine::Time::DeltaTime();
        if (_completionLeft <= 0.0f) EndCompletion();
    }
    if (!SpawnRoutine.Tick(Engine::Time::DeltaTime())) return;
    // The routine ends at its next step once play is off.
    if (isPlaying) {
        SpawnFruit();
    } else {
        SpawnRoutine.Stop();
    }
}

void OHGameManager::SpawnFruit() {
    const Engine::GameObject* original = FruitTemplate.Get();
    Engine::GameObject* panel = GamePanel.Get();
    if (!original || !panel || fruits.empty() || CurrentTargetFruit < 0) return;
    // Fruits destroy themselves when caught or missed, which leaves dead handles here; dropping
    // them at each spawn keeps the list from growing through the game.
    std::erase_if(ActiveFruits, [](const Engine::Handle<Engine::GameObject>& h) { return !h.Alive(); });

    const Engine::RectTransform* panelRect = UiKit::RectOf(panel);
    const Engine::Vector2 size = panelRect ? panelRect->Rect().Size() : Engine::Vector2{};
    Engine::GameObject* go = Engine::Instantiate(*original, panel->GetTransform());
    // First among the panel's children, so the basket and the labels draw over the falling fruits.
    go->GetTransform()->SetAsFirstSibling();
    go->SetActive(true);

    int entry = CurrentTargetFruit;
    const int n = int(fruits.size());
    // Half of the spawns are the fruit asked for; with a single entry in the list all of them are.
    if (n >= 2 && !(Engine::Random::Value01() < 0.5f)) {
        // Draws from one entry fewer and steps over the target, so the others are equally likely
        // without a redraw. With 6 fruits and target 2 the draw gives 0 to 4; 0 and 1 stay, while
        // 2, 3 and 4 become 3, 4 and 5.
        entry = Engine::Random::RangeExclusive(0, n - 1);
        if (entry >= CurrentTargetFruit) ++entry;
    }
    const Fruit& fruit = fruits[size_t(entry)];
    auto* item = go->GetComponent<OHItem>();
    item->fruitType = GetFruitTypeByName(fruit.FruitName);
    item->isCollected = false;
    if (auto* image = go->GetComponent<Engine::Image>()) {
        image->SetSprite(fruit.FruitSprite);
        if (fruit.FruitSprite) image->SetNativeSize();
    }
    // In a panel 1080 wide x lies between -490 and 490, and with a height of 1920 the fruit starts
    // at 960 + 300 = 1260, above the top edge.
    const float x = Engine::Random::Range(kSpawnMargin - size.x / 2.0f, size.x / 2.0f - kSpawnMargin);
    go->GetTransform()->SetLocalPosition({x, size.y / 2.0f + kSpawnAbove, 0.0f});
    ActiveFruits.emplace_back(go);
}

// Relies on each type being listed once: for two entries of one type it returns the first index
// for both.
int OHGameManager::EntryOf(FruitType type) const {
    for (size_t i = 0; i < fruits.size(); ++i) {
        if (GetFruitTypeByName(fruits[i].FruitName) == type) return int(i);
    }
    return -1;
}

void OHGameManager::ReportCollect(FruitType type) {
    if (_over) return;
    // The fruit is judged by what is asked for now, not by what was asked for when it spawned. The
    // second test matters because EntryOf gives -1 for an unlisted type, which would equal a
    // target of -1.
    if (EntryOf(type) == CurrentTargetFruit && CurrentTargetFruit >= 0) {
        Score = std::max(0, Score + ScorePerCollect);
        ++CollectedCount;
        Play(CollectClip);
        if (CollectedCount >= TargetFruitCount) BeginCompletion();
    } else {
        Health -= DamagePerWrong;
        Play(WrongClip);
        if (Health <= 0) {
            Health = 0;
            End();
        }
    }
    UpdateTexts();
}

void OHGameManager::ReportMiss(FruitType type) {
    if (_over || CurrentTargetFruit < 0 || EntryOf(type) != CurrentTargetFruit) return;
    // The floor of 0 means a miss at score 0 costs nothing.
    Score = std::max(0, Score + ScorePerMiss);
    UpdateTexts();
}

// The completed fruit's name is shown and said; play stands still until the clip and 1.5 s more have passed.
void OHGameManager::BeginCompletion() {
    // A catch arriving while the name shows must not start a second round on top of this one.
    if (_completing) return;
    _completing = true;
    isPlaying = false;
    const Fruit& fruit = fruits[size_t(CurrentTargetFruit)];
    if (Engine::Image* name = FruitNameDisplayImage.Get()) {
        name->SetSprite(fruit.FruitNameSprite);
        if (fruit.FruitNameSprite) name->SetNativeSize();
        name->GetGameObject()->SetActive(true);
    }
    Play(fruit.FruitAudio);
    // A clip of 2 s gives a wait of 3.5 s; without a clip the name shows for 1.5 s.
    _completionLeft = (fruit.FruitAudio ? float(fruit.FruitAudio->Length()) : 0.0f) + kNameShownAfterClip;
}

void OHGameManager::EndCompletion() {
    _completing = false;
    if (_over) return;
    AskForFruit();
    isPlaying = true;
    SpawnRoutine.Start(MinSpawnInterval, MaxSpawnInterval);
}

void OHGameManager::End() {
    if (_over) return;
    _over = true;
    isPlaying = false;
    _completing = false;
    SpawnRoutine.Stop();
    for (const auto& h : ActiveFruits) {
        if (Engine::GameObject* go = h.Get()) Engine::Destroy(go);
    }
    ActiveFruits.clear();
    _best.RecordAndShow(Score, EndScoreText.Get(), EndHistoryScoreText.Get());
    CourseGame::SetShown(OverPanel, true);
    Play(GameOverClip);
}

void OHGameManager::UpdateTexts() {
    // Written only when the number changes: a text set lays its glyphs out again.
    if (Score != _shownScore) {
        // The shown values start at -1, which neither number has when this runs, so the first call
        // writes both texts.
        _shownScore = Score;
        if (Engine::Text* text = ScoreText.Get()) text->SetText(std::to_string(Score));
    }
    if (Health != _shownHealth) {
        _shownHealth = Health;
        if (Engine::Text* text = HealthText.Get()) text->SetText(std::to_string(Health));
    }
    if (Engine::Image* fill = ProgressFill.Get(); fill && TargetFruitCount > 0)
        fill->SetFillAmount(float(CollectedCount) / float(TargetFruitCount));
}

void OHGameManager::SetBtnOnClick(bool open) {
    if (open) {
        // Open is given the play flag before it is cleared, so a pause while a fruit's name is
        // showing passes false.
        if (_pause.Open(SetPanel.Get(), isPlaying)) {
            isPlaying = false;
            SpawnRoutine.Stop();
        }
        return;
    }
    if (_pause.Close(SetPanel.Get(), _over)) {
        isPlaying = true;
        // The spawn wait starts afresh after a pause instead of going on from where it stopped.
        SpawnRoutine.Start(MinSpawnInterval, MaxSpawnInterval);
    }
}

void OHGameManager::HomeBtnOnClick(bool isMain) {
    CourseGame::ReloadActive(isMain);
}

void OHGameManager::Toggle_Music(const Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}

void OHGameManager::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = GameAudioSource.Get(); source && clip) source->PlayOneShot(clip);
}
