/*
 * Runs one round: the score, the clock, the wolves on the field and the panels. The panels are
 * themselves the state, as paused and over are read from whether the settings and game-over panels
 * are shown. GameStart opens play, after which Update lets wolves in, counts the time down and
 * decides the end, while AddScore and RemoveWolf change what it looks at. Restart and home both
 * leave through a reload of the scene.
 */
#include "HotUpdate/Disinhibition/BigWolf/BigWolfGameManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfPigPlay.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfSafeHouse.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfWolfPlay.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <cmath>
#include <string>

void BigWolfGameManager::Start() {
    Score = 0;
    if (isRestart.IsSet()) {
        CourseGame::SetShown(MainPanel, false);
        GameStart();
    }
}

void BigWolfGameManager::GameStart() {
    PlayClip(ClipGameHint);
    // The edge point is scaled about the world's origin: one at 3, -5.5 puts the pig at 1.8, -3.3.
    if (BigWolfPigPlay* pig = SheepPlay.Get()) pig->GetTransform()->SetPosition(pig->RandomEdgePoint() * kStartPull);
    CourseGame::SetShown(MainPanel, false);
    CourseGame::SetShown(GamePanel, true);
    ShowTime();
}

void BigWolfGameManager::GameSet() {
    // The pause test also protects _pausedTweens: a second press would find nothing playing and
    // replace the list with an empty one, leaving the glides stopped for good.
    if (IsOver() || IsPaused()) return;
    CourseGame::SetShown(SetPanel, true);
    _pausedTweens = Engine::TweenManager::PauseAllPlaying();
}

void BigWolfGameManager::GameContinue() {
    CourseGame::SetShown(SetPanel, false);
    if (IsOver()) {
        _pausedTweens.clear();
        return;
    }
    for (Engine::TweenHandle& tween : _pausedTweens) tween.Play();
    _pausedTweens.clear();
}

void BigWolfGameManager::GameBackHome() {
    CourseGame::ReloadScene(isRestart, false, UtilityTool::ScenesUtility::GetActiveScene());
}

void BigWolfGameManager::GameRestart() {
    CourseGame::ReloadScene(isRestart, true, UtilityTool::ScenesUtility::GetActiveScene());
}

void BigWolfGameManager::ToggleMusic(const Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}

bool BigWolfGameManager::IsPaused() const {
    return CourseGame::IsShown(SetPanel);
}

bool BigWolfGameManager::IsOver() const {
    return CourseGame::IsShown(GameOverPanel);
}

void BigWolfGameManager::AddScore(int delta) {
    Score += delta;
    ShowScore();
}

void BigWolfGameManager::ShowScore() {
    CourseGame::SetText(TextScore, std::to_string(Score));
}

// The clock as a whole number of seconds, written only when that number changes.
void BigWolfGameManager::ShowTime() {
    // Rounded to the nearest second, so 59.5 shows 60 and 59.4 shows 59. _shownSeconds starts at
    // -1, so the first call writes.
    const int seconds = int(std::lround(RemainingTime));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    CourseGame::SetText(TextTime, std::to_string(seconds));
}

void BigWolfGameManager::Update() {
    const BigWolfSafeHouse* house = House.Get();
    // At most one wolf comes in per frame, so an empty field takes three frames to fill.
    if (house && house->inSafeHouse && !IsOver() && !IsPaused() && WolfList.size() < kWolvesOnField) SpawnWolf();

    if (!CourseGame::IsShown(GamePanel) || IsPaused() || IsOver()) return;
    RemainingTime -= Engine::Time::DeltaTime();
    ShowTime();
    // AddScore may leave the score negative until here: 2 less 3 gives -1 and ends the game, 3
    // less 3 gives 0 and play goes on. It is put back to 0 before GameOver records it.
    if (Score < 0) {
        Score = 0;
        GameOver();
        return;
    }
    if (RemainingTime <= 0.0f) {
        RemainingTime = 0.0f;
        ShowTime();
        ShowScore();
        GameOver();
    }
}

void BigWolfGameManager::SpawnWolf() {
    const Engine::GameObject* original = Wolf.Get();
    const BigWolfPigPlay* pig = SheepPlay.Get();
    if (!original || !pig) return;
    // The copy goes to the scene's root, since under the template's inactive parent it would stay
    // inactive.
    Engine::GameObject* go = Engine::Instantiate(*original, nullptr);
    go->GetTransform()->SetPosition(pig->RandomEdgePoint());
    go->SetActive(true);
    WolfList.emplace_back(go->GetComponent<BigWolfWolfPlay>());
    PlayClip(ClipWolfSound);
}

void BigWolfGameManager::RemoveWolf(const BigWolfWolfPlay* wolf) {
    // Handles whose wolf is already gone leave too, as the list's size limits spawning and a dead
    // entry would hold a place.
    std::erase_if(WolfList, [wolf](const Engine::Handle<BigWolfWolfPlay>& h) { return h.Get() == wolf || !h.Get(); });
}

void BigWolfGameManager::GameOver() {
    // A repeated call ends here, so a game's score is recorded once.
    if (IsOver()) return;
    CourseGame::SetShown(GameOverPanel, true);
    _best.RecordAndShow(Score, TxtGameOverScore.Get(), TextGameGreatScore.Get());
}

void BigWolfGameManager::PlayClip(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = SoundSource.Get(); source && clip) source->PlayOneShot(clip);
}

void BigWolfGameManager::OnDestroy() {
    Engine::TweenManager::KillAll();
}
