/*
 * Drives a run of the memory training as a timer that switches one picture group on and off. Start
 * reads the stored difficulty and either leaves the menu up or calls StartInit, which picks a
 * picture set, fills the slots and plays the ready voice. After the wait for that voice, Update
 * counts frame time and calls ImageSwitch at each interval, until every position has been called.
 * A new run and the return to the menu both go through a scene reload, told apart by
 * GameStatic::IsGameMain.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterimageSpecialTrain/AS_Manager.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <cmath>

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

// Any value other than 1 or 2 gets the slowest pace, 5 seconds.
float AS_Manager::IntervalOf(int difficulty) {
    return difficulty == 2 ? 3.0f : difficulty == 1 ? 4.0f : 5.0f;
}

std::string AS_Manager::CategoryOf(int skinsIndex) {
    switch (skinsIndex) {
        case 0:
            return "动物";
        case 1:
            return "水果";
        case 2:
            return "方向";
        default:
            return {};
    }
}

void AS_Manager::Start() {
    SetTagLevel();
    // A stored difficulty outside the groups there are is no group at all: it is kept inside them.
    _diff = std::clamp(Engine::Prefs::GetInt(kDifficultyKey, 0), 0, kDifficulties - 1);
    _lastUs = Engine::Time::GameMicros();
    if (!GameStatic::IsGameMain) StartInit();
}

void AS_Manager::Update() {
    const int64_t now = Engine::Time::GameMicros();
    const int64_t step = now - _lastUs;
    // Moves on even while the run is paused or not started, so time spent in the settings panel is
    // not added to the interval afterwards.
    _lastUs = now;
    if ((PanelSet && PanelSet->ActiveSelf()) || !_isPlaying) return;
    _timeUs += step;
    if (_timeUs < _timerUs) return;
    _timeUs = 0;
    ImageSwitch();
}

void AS_Manager::SetTagLevel() {
    _difficulty = GameStatic::GameTrainDifficulty;
    Engine::GameObject* tags = LeftTopLevelGroup.Get();
    if (!tags || _difficulty < 0 || _difficulty >= 3 || _difficulty >= tags->GetTransform()->ChildCount()) return;
    tags->GetTransform()->GetChild(_difficulty)->GetGameObject()->SetActive(true);
}

void AS_Manager::OnPlayButtonOnClick() {
    Show(PanelChoose, true);
    // A difficulty above 2 has no level here: the chooser opens without the intro, and the stored
    // difficulty stays as it was.
    if (_difficulty > 2) return;
    Show(PanelIntro, true);
    SetDiffent(_difficulty);
}

void AS_Manager::SetDiffent(int diff) {
    _diff = std::clamp(diff, 0, kDifficulties - 1);
    Engine::Prefs::SetInt(kDifficultyKey, _diff);
}

Engine::GameObject* AS_Manager::Group() const {
    return static_cast<size_t>(_diff) < ImagesTran.size() ? ImagesTran[static_cast<size_t>(_diff)].Get() : nullptr;
}

void AS_Manager::StartInit() {
    _timerUs = static_cast<int64_t>(std::lround(IntervalOf(_diff) * 1e6));
    _timeUs = 0;
    _imageIndex = 0;
    Show(PanelMain, false);
    Show(PanelGame, true);
    for (size_t g = 0; g < ImagesTran.size(); ++g) Show(ImagesTran[g], static_cast<int>(g) == _diff);
    // The index also selects the spoken category, so the order of Skins must match CategoryOf: 0
    // animals, 1 fruit, 2 directions.
    _skinsIndex = Engine::Random::RangeExclusive(0, static_cast<int>(Skins.size()));
    if (Engine::GameObject* group = Group(); group && static_cast<size_t>(_skinsIndex) < Skins.size()) {
        // Shuffled, so a picture's position is not tied to its place in the set. Surplus pictures
        // are left out: with six pictures and four slots, two do not appear.
        const auto pictures = UtilityTool::StashUtility::RandomSortB(Skins[static_cast<size_t>(_skinsIndex)].Sprites);
        Engine::Transform* slots = group->GetTransform();
        for (int i = 0; i < slots->ChildCount() && static_cast<size_t>(i) < pictures.size(); ++i) {
            if (auto* image = slots->GetChild(i)->GetGameObject()->GetComponent<Engine::Image>())
                image->SetSprite(pictures[static_cast<size_t>(i)]);
        }
    }
    StartCoroutine(StartGameTran());
}

Engine::Routine AS_Manager::StartGameTran() {
    PlayVoice(kReadyVoice);
    co_await Engine::Seconds(SoundClips.WaitSeconds(kReadyVoice));
    _timeUs = 0;
    _isPlaying = true;
}

// The group is already visible when the timer starts, so the first switch hides it and calls
// position 1. With 4 slots, switches 1, 3, 5 and 7 hide and call 1 to 4, switches 2, 4 and 6 show,
// and switch 8 finds the index at 4 and ends the run, about 40 seconds in at 5 seconds each.
void AS_Manager::ImageSwitch() {
    Engine::GameObject* group = Group();
    if (!group) return;
    if (group->ActiveSelf()) {
        group->SetActive(false);
        StartCoroutine(PlayNumber(_imageIndex));
        _imageIndex += 1;
        return;
    }
    if (_imageIndex >= group->GetTransform()->ChildCount()) {
        GameOver();
        return;
    }
    group->SetActive(true);
    PlayVoice("Flip" + std::to_string(Engine::Random::RangeInclusive(1, 4)));
}

// The index counts from 0 and the voices from 1, so index 0 plays the clip named 1. The wait lets
// the number finish before the category is spoken.
Engine::Routine AS_Manager::PlayNumber(int number) {
    const std::string name = std::to_string(number + 1);
    PlayVoice(name);
    co_await Engine::Seconds(SoundClips.WaitSeconds(name));
    const std::string category = CategoryOf(_skinsIndex);
    if (!category.empty()) PlayVoice(category);
}

void AS_Manager::GameOver() {
    _isPlaying = false;
    Show(PanelOver, true);
}

void AS_Manager::LoadScene(int mian) {
    // Must be set before the load, because Start in the reloaded scene reads it to choose between
    // the menu and a run.
    GameStatic::IsGameMain = mian == 1;
    UtilityTool::ScenesUtility::LoadScene(kSceneName);
}

void AS_Manager::Toggle_Music(Engine::Toggle* toggle) {
    Engine::AudioListener::SetVolume(toggle && toggle->IsOn() ? 1.0f : 0.0f);
}

void AS_Manager::PlayVoice(const std::string& name) const {
    SoundClips.PlayOneShot(SoundSource.Get(), name);
}
