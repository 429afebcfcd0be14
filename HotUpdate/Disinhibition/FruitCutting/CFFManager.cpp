/*
 * Runs a round from the start panel to the result. SelectDifficulty either opens the chooser or
 * goes straight to StartGame, which copies the chosen difficulty row and fruit set and raises
 * _isRunning. While that flag is up and no panel holds the game, Update swings the knife, spawns
 * fruits and counts down. Fruits report back through AddCut and LoseLife, which do nothing once
 * GameOver has lowered the flag.
 */
#include "HotUpdate/Disinhibition/FruitCutting/CFFManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFFruitItem.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFKnife.h"
#include "HotUpdate/Disinhibition/FruitCutting/FruitCuttingScenes.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeInput.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <cmath>
#include <string>

std::string CFFManager::Key(const std::string& word) {
    return UtilityTool::ScenesUtility::GetActiveScene() + word;
}

void CFFManager::Start() {
    _paints = UtilityTool::ScenesUtility::GetActiveScene().find(FruitCuttingScenes::kPaintedMark) != std::string::npos;
    if (Engine::Dropdown* dropdown = DropdownSkin.Get()) {
        const int stored = Engine::Prefs::GetInt(Key(kSkinKey), 0);
        // With no sets the upper bound becomes 0 instead of -1, since clamp needs its low bound
        // not above its high one.
        dropdown->SetValueWithoutNotify(std::clamp(stored, 0, std::max(int(Skins.size()) - 1, 0)));
    }
    _course = CourseGame::CourseDifficulty();
    CourseGame::ShowLevelTag(DifficultyTag.Get(), _course);
    // When IsGameMain is false the round starts at once, with the course's fixed difficulty or
    // else the last one stored for this scene.
    if (!GameStatic::IsGameMain)
        StartGame(CourseGame::FixesDifficulty(_course) ? _course : Engine::Prefs::GetInt(Key(kDifficultyKey), 0));
}

void CFFManager::SelectDifficulty() {
    // Stored before the chooser opens, so the fruit set is kept even if the player closes the
    // chooser without starting.
    if (const Engine::Dropdown* dropdown = DropdownSkin.Get()) Engine::Prefs::SetInt(Key(kSkinKey), dropdown->Value());
    if (!CourseGame::FixesDifficulty(_course)) {
        CourseGame::SetShown(PanelDifficulty, true);
        return;
    }
    StartGame(_course);
}

void CFFManager::StartGame(int difficulty) {
    if (Difficultys.empty() || Skins.empty()) {
        Engine::Log::Error("FruitCutting: no difficulty rows or no fruit sets; the game cannot start");
        return;
    }
    // A stored value from another build of the scene may lie outside the rows.
    difficulty = std::clamp(difficulty, 0, int(Difficultys.size()) - 1);
    // Written after the clamp, so an out-of-range stored value is replaced by a usable one.
    Engine::Prefs::SetInt(Key(kDifficultyKey), difficulty);
    CourseGame::SetShown(PanelGame, true);
    CourseGame::SetShown(PanelMain, false);
    CourseGame::SetShown(PanelDifficulty, false);
    _difficulty = difficulty;
    _diffConfig = Difficultys[size_t(difficulty)];
    const int skin = DropdownSkin.Get() ? DropdownSkin.Get()->Value() : 0;
    _skinConfig = Skins[size_t(std::clamp(skin, 0, int(Skins.size()) - 1))];
    _isRunning = true;
    _countdown = _diffConfig.Countdown;
    // The first fruit comes only after a full RandomTime, just over 2 s on the easiest row.
    _timer = 0.0f;
    ShowTime();
    Play(CountdownClips);
}

void CFFManager::LoadScene(bool isMain) {
    CourseGame::ReloadActive(isMain);
}

void CFFManager::Toggle_Music(const Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}

void CFFManager::OpenSet() {
    if (!_isRunning) return;
    CourseGame::SetShown(PanelSet, true);
}

void CFFManager::CloseSet() {
    CourseGame::SetShown(PanelSet, false);
}

bool CFFManager::IsHeld() const {
    return CourseGame::IsShown(PanelSet) || CourseGame::IsShown(PanelOver);
}

void CFFManager::Update() {
    if (!_isRunning || IsHeld()) return;
    if (ArcadeInput::TapBegan()) {
        Play(DianClips);
        if (CFFKnife* knife = Knife.Get()) knife->Swing();
    }
    _timer += Engine::Time::DeltaTime();
    if (_timer > _diffConfig.RandomTime) {
        // Starting again from zero drops the overshoot, so each gap is slightly longer than
        // RandomTime.
        _timer = 0.0f;
        Spawn();
    }
    _countdown -= Engine::Time::DeltaTime();
    if (_countdown <= 0.0f) {
        // Running out of time is the win; losing goes through LoseLife.
        _countdown = 0.0f;
        CourseGame::SetText(TextGameTime, "0");
        Play(WinClips);
        GameOver();
        return;
    }
    ShowTime();
}

// The time shown rounded up; written only when that whole number changes.
void CFFManager::ShowTime() {
    // 59.2 shows as 60 and 0.1 as 1, so 0 appears only when the time is up.
    const int seconds = int(std::ceil(_countdown));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    CourseGame::SetText(TextGameTime, std::to_string(seconds));
}

void CFFManager::Spawn() {
    const Engine::GameObject* original = FruitObj.Get();
    if (!original || _skinConfig.ZhengSprites.empty()) return;
    // The template sits under an inactive parent; the copy gets no parent, so that SetActive can
    // really bring it to life.
    Engine::GameObject* go = Engine::Instantiate(*original, nullptr);
    go->SetActive(true);
    const size_t i = size_t(Engine::Random::RangeExclusive(0, int(_skinConfig.ZhengSprites.size())));
    // A set with fewer half pictures than whole ones shows the whole picture for the missing
    // halves.
    const CFFFruitItem::Config config{
        .ZhengSprites = _skinConfig.ZhengSprites[i],
        .PianSprites = i < _skinConfig.PianSprites.size() ? _skinConfig.PianSprites[i] : _skinConfig.ZhengSprites[i],
        .Speed = _diffConfig.Speed,
        .Size = _diffConfig.Size};
    const Engine::Color paint = _paints ? CourseGame::RedOrBlue() : Engine::Color::white;
    if (auto* fruit = go->GetComponent<CFFFruitItem>()) fruit->Init(config, _paints ? &paint : nullptr);
}

void CFFManager::AddCut() {
    if (!_isRunning) return;
    // Difficulty rows 0, 1 and 2 give 1, 2 and 3 points a cut.
    _score += _difficulty + 1;
    CourseGame::SetText(TextGameScore, std::to_string(_score));
}

void CFFManager::LoseLife() {
    if (!_isRunning) return;
    --_hp;
    if (Engine::Transform* hp = HpTran.Get()) {
        // _hp is the index of the last icon still shown. It starts at 2; the first miss makes it 1
        // and hides icon 2, and the third makes it -1, which hides all three and ends the game.
        for (int i = 0; i < hp->ChildCount(); ++i) hp->GetChild(i)->GetGameObject()->SetActive(_hp >= i);
    }
    if (_hp >= 0) {
        Play(RespawnClips);
        return;
    }
    GameOver();
    Play(LoseClips);
}

void CFFManager::GameOver() {
    // A round ends once, so its score is recorded once.
    if (!_isRunning) return;
    _isRunning = false;
    CourseGame::SetShown(PanelOver, true);
    _best.RecordAndShow(_score, TextOverScore.Get(), TextOverHistory.Get());
}

void CFFManager::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = SoundSource.Get(); source && clip) source->PlayOneShot(clip);
}
