/*
 * Runs one game of happy find, from the start panel to the recorded score. The play button leads
 * through StartGame, which stores level and difficulty in the prefs, to Play, which copies the
 * chosen layout into the game panel and makes the first deal. From then on each tapped HFPre
 * reports to Reshing, which changes the score and either deals again or ends the game, while
 * Update counts the time down. The _isGame flag ties these together: Play sets it, End clears it,
 * and taps and the clock are ignored without it.
 */
#include "HotUpdate/Disinhibition/HappyFind/HFManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/HappyFind/HFPre.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void SetShown(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

// Looks at direct children only and keeps their order, so an item's index here is its picture
// index in Deal. Children without HFPre, such as the "Anchors" holder, are skipped.
std::vector<HFPre*> ItemsOf(Engine::GameObject* layout) {
    std::vector<HFPre*> items;
    if (!layout) return items;
    for (int i = 0; i < layout->GetTransform()->ChildCount(); ++i) {
        if (auto* item = layout->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<HFPre>())
            items.push_back(item);
    }
    return items;
}

}  // namespace

void HFManager::Start() {
    ValidateSceneData();
    StartCoroutine(Begin());
}

void HFManager::ValidateSceneData() {
    // Removing a layout moves the later ones down, so the stored level counts among those left;
    // Play clamps it to that range.
    std::erase_if(objs, [](const Engine::Handle<Engine::GameObject>& layout) {
        if (static_cast<int>(ItemsOf(layout.Get()).size()) >= kItems) return false;
        Engine::Log::Error("HappyFind: a layout with fewer than eight items is left out");
        return true;
    });
    if (static_cast<int>(bRSprites.size()) < kItems) {
        Engine::Log::Error("HappyFind: fewer than eight pictures");
    }
    if (Timer <= 0.0f) {
        Engine::Log::Error("HappyFind: no play time; 60 s are used");
        Timer = 60.0f;
    }
}

Engine::Routine HFManager::Begin() {
    const auto [first, second] = CourseGame::OppositePair();
    if (Engine::Image* image = b.Get()) image->SetColor(first);
    if (Engine::Image* image = r.Get()) image->SetColor(second);
    _diff = CourseGame::CourseDifficulty();
    CourseGame::ShowLevelTag(LeftTopLevelGroup.Get(), _diff);
    // Outside the main game no start panel is waited for: after 0.25 s play begins with whatever
    // level and difficulty the prefs hold.
    if (!GameStatic::IsGameMain) {
        co_await Engine::Seconds(kDirectStartSeconds);
        Play();
        co_return;
    }
    // Shows the last level, because StartGame stores the dropdown's value and would otherwise
    // overwrite it with the default.
    if (Engine::Dropdown* level = D_Level.Get()) level->SetValueWithoutNotify(Engine::Prefs::GetInt(kLevelKey, 0));
}

void HFManager::OnPlayBtnOnClick() {
    // When the course leaves the difficulty open, the chooser panel comes first and its choice
    // calls StartGame instead.
    if (!CourseGame::FixesDifficulty(_diff)) {
        SetShown(PanelChoose, true);
        return;
    }
    StartGame(_diff);
}

void HFManager::StartGame(int difficulty) {
    Engine::Prefs::SetInt(kLevelKey, D_Level.Get() ? D_Level.Get()->Value() : 0);
    // Must be stored before Play: the items read this key in OnEnable to set their glide time and
    // fade.
    Engine::Prefs::SetInt(kDifficultyKey, difficulty);
    SetShown(PanelChoose, false);
    Play();
}

void HFManager::Play() {
    if (objs.empty() || _isGame) return;
    _isGame = true;
    _timer = 0.0f;
    SetShown(Panel_Main, false);
    SetShown(Panel_Game, true);
    cuurScore = kStartScore;
    ShowScore();
    const int level = std::clamp(Engine::Prefs::GetInt(kLevelKey, 0), 0, int(objs.size()) - 1);
    if (const Engine::GameObject* layout = objs[size_t(level)].Get()) {
        // The template stays untouched and inactive; only the copy is turned on and dealt to.
        Engine::GameObject* copy = Engine::Instantiate(*layout, Panel_Game.Get()->GetTransform());
        copy->SetActive(true);
        go = copy;
    }
    Deal();
}

// Shuffles the pictures, then gives item i picture i and the target picture number Target. With
// Target 3, both target images show bRSprites[3], and only item 3 gets IsImage. Target stays
// within 0 to 7, and validation keeps only layouts with at least eight items, so an item always
// answers it.
void HFManager::Deal() {
    bRSprites = UtilityTool::StashUtility::RandomSortA(bRSprites);
    Target = Engine::Random::RangeInclusive(0, kItems - 1);
    // With too few pictures the surplus items get a null sprite instead of an index past the end.
    const auto picture = [this](int i) { return i < int(bRSprites.size()) ? bRSprites[size_t(i)] : nullptr; };
    for (Engine::Image* image : {b.Get(), r.Get()}) {
        if (image) image->SetSprite(picture(Target));
    }
    const std::vector<HFPre*> items = ItemsOf(go.Get());
    for (size_t i = 0; i < items.size(); ++i) {
        for (Engine::Image* image : {items[i]->b.Get(), items[i]->r.Get()}) {
            if (image) image->SetSprite(picture(int(i)));
        }
        items[i]->IsImage = int(i) == Target;
    }
}

void HFManager::Reshing(bool isImage) {
    // Taps after the end change nothing.
    if (!_isGame) return;
    if (isImage) {
        if (!soundList.empty()) {
            const Engine::Camera* camera = Engine::Camera::Main();
            Engine::AudioSource::PlayClipAtPoint(
                soundList[size_t(Engine::Random::RangeExclusive(0, int(soundList.size())))],
                camera ? camera->GetTransform()->Position() : Engine::Vector3{});
        }
        cuurScore += kStep;
    } else {
        cuurScore -= kStep;
        // From 100, nine wrong taps in a row leave 10 and the tenth gives 0, which ends the game
        // without another deal.
        if (cuurScore <= 0) {
            ShowScore();
            End();
            return;
        }
    }
    Deal();
    ShowScore();
}

void HFManager::ShowScore() {
    if (Engine::Text* text = TextGameScore.Get()) text->SetText(std::to_string(cuurScore));
}

void HFManager::Update() {
    if (!_isGame || CourseGame::IsPaused(Panel_Set)) return;
    // Time adds up only past the pause check, so an open settings panel costs no play time.
    _timer += Engine::Time::DeltaTime();
    const float left = Timer - _timer;
    // Rounded up, so 59.2 s left shows 60 and 0 appears only when the time is gone; the max keeps
    // an overshoot from showing as negative.
    if (Engine::Text* text = TextGameTime.Get()) text->SetText(std::to_string(int(std::ceil(std::max(left, 0.0f)))));
    if (left <= 0.0f) End();
}

void HFManager::End() {
    // Cleared first, so neither a later tap nor the next Update can end the game and record the
    // score twice.
    _isGame = false;
    SetShown(Panel_End, true);
    _best.RecordAndShow(cuurScore, TextOverScore.Get(), TextOverBest.Get());
    OtherTool::SendScoresMessage(std::to_string(cuurScore));
}

void HFManager::OnDestroy() {
    OtherTool::RemoveTweenHost();
}

void HFManager::LoadScene(bool isMain) {
    CourseGame::ReloadActive(isMain);
}

void HFManager::Toggle_Music(Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}

void HFManager::OnSettingBtnOnClick() {
    SetShown(Panel_Set, true);
}

void HFManager::OnContinueBtnOnClick() {
    SetShown(Panel_Set, false);
}
