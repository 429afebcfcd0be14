/*
 * Gathers the rules the course games share, as static functions that hold no state of their own.
 * Difficulty and the main-panel flag live in GameStatic, a game's start flag is passed in by its
 * caller, and volume goes to the global listener. The handle helpers accept missing objects, so
 * managers can call them without testing first.
 */
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseStartFlag.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/UtilityTool.h"

int CourseGame::CourseDifficulty() {
    return GameStatic::GameTrainDifficulty;
}

void CourseGame::ShowLevelTag(Engine::Transform* group, int difficulty) {
    if (!group) return;
    for (int i = 0; i < group->ChildCount(); ++i) {
        // Difficulty 1 gives hidden, shown, hidden. Difficulty 3 fails FixesDifficulty, so even a
        // fourth child would stay hidden; -1 passes that test but matches no index.
        group->GetChild(i)->GetGameObject()->SetActive(i == difficulty && FixesDifficulty(difficulty));
    }
}

void CourseGame::ReloadActive(bool isMain) {
    // The flag is written before the load is requested, so the reloaded scene finds the new value
    // when it starts.
    GameStatic::IsGameMain = isMain;
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

void CourseGame::ReloadScene(CourseStartFlag& flag, bool value, const std::string& sceneName) {
    flag.Set(value);
    UtilityTool::ScenesUtility::LoadScene(sceneName);
}

float CourseGame::Volume(bool toggleOn, MusicSense sense) {
    // The sense decides whether the toggle is read directly or inverted: an "on" toggle gives 1
    // under OnIsSound and 0 under OnIsMute.
    const bool sound = sense == MusicSense::OnIsSound ? toggleOn : !toggleOn;
    return sound ? 1.0f : 0.0f;
}

void CourseGame::OnMusicToggle(const Engine::Toggle* toggle, MusicSense sense) {
    if (toggle) Engine::AudioListener::SetVolume(Volume(toggle->IsOn(), sense));
}

bool CourseGame::IsPaused(const Engine::Handle<Engine::GameObject>& settingsPanel) {
    return IsShown(settingsPanel);
}

void CourseGame::SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

bool CourseGame::IsShown(const Engine::Handle<Engine::GameObject>& object) {
    const Engine::GameObject* go = object.Get();
    // ActiveInHierarchy also counts the parents, so a panel that is itself active under a hidden
    // parent is reported as not shown.
    return go && go->ActiveInHierarchy();
}

void CourseGame::SetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

Engine::Color CourseGame::CoinColor() {
    // The upper bound is excluded, so the draw is 0 or 1 and each colour has an even chance.
    return Engine::Random::RangeExclusive(0, 2) == 0 ? kRed : kGreen;
}

std::pair<Engine::Color, Engine::Color> CourseGame::OppositePair() {
    const Engine::Color first = CoinColor();
    return {first, first == kRed ? kGreen : kRed};
}

Engine::Color CourseGame::RedOrBlue() {
    return Engine::Random::RangeExclusive(0, 2) == 0 ? kRed : kBlue;
}

std::pair<Engine::Color, Engine::Color> CourseGame::RedBluePair() {
    // One draw settles both colours; a second draw could give the same colour twice.
    const Engine::Color first = RedOrBlue();
    return {first, first == kRed ? kBlue : kRed};
}

ArcadeBestScore CourseGame::BestScore(const std::string& key, const std::string& label) {
    return ArcadeBestScore::Fixed(key, {.Label = label});
}
