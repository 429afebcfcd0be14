/*
 * Drives a flashing training with two cooperating parts: Update accumulates the training time, and
 * the Flashing coroutine switches the phases and ends the run. Both depend on _isPlaying and on
 * whether the settings panel is visible. BeginFlashing resets the clock and starts the coroutine,
 * and a derived class supplies the pictures through ShowLight.
 */
#include "HotUpdate/Afterimage/Afte_0/AfterimageCommon/FlashTraining.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

void FlashTraining::Update() {
    const int64_t now = Engine::Time::GameMicros();
    if (_isPlaying && !SettingsShown()) _timeUs += now - _lastUs;
    // This advances even while paused; otherwise ten seconds in the settings would be added at
    // once on closing them.
    _lastUs = now;
}

void FlashTraining::LoadScene(bool main) {
    GameStatic::IsGameMain = main;
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

void FlashTraining::Toggle_Music(Engine::Toggle* toggle) {
    Engine::AudioListener::SetVolume(toggle && toggle->IsOn() ? 1.0f : 0.0f);
}

bool FlashTraining::StartsAtOnce() {
    return !GameStatic::IsGameMain || UtilityTool::ScenesUtility::GetActiveScene().find("VR") != std::string::npos;
}

void FlashTraining::BeginFlashing() {
    if (PanelMain) PanelMain->SetActive(false);
    if (PanelIntro) PanelIntro->SetActive(false);
    if (PanelGame) PanelGame->SetActive(true);
    // The flag must be set before the coroutine starts, since its loop runs only while it is true.
    _isPlaying = true;
    _timeUs = 0;
    _lastUs = Engine::Time::GameMicros();
    StartCoroutine(Flashing());
}

bool FlashTraining::SettingsShown() const {
    return PanelSet && PanelSet->ActiveSelf();
}

Engine::Routine FlashTraining::Flashing() {
    while (_isPlaying) {
        // Settings opened in mid-phase do not cut the phase short; the hold takes effect here,
        // before the next light.
        if (SettingsShown()) {
            co_await Engine::NextFrame();
            continue;
        }
        if (_timeUs >= static_cast<int64_t>(kTrainingSeconds) * 1000000) {
            _isPlaying = false;
            if (PanelOver) PanelOver->SetActive(true);
            co_return;
        }
        ShowLight();
        if (SoundSource && Clip) SoundSource->PlayOneShot(Clip);
        if (BlackMask) BlackMask->SetActive(false);
        co_await Engine::Seconds(IntervalLight);
        if (BlackMask) BlackMask->SetActive(true);
        co_await Engine::Seconds(IntervalDark);
    }
}
