/*
 * A toggle change sets the global volume and, given a key, stores 1 or 0; the scene start reads
 * that value back and applies it. The two sides meet only when both use the same key, and a
 * scene-derived key follows whichever scene is active at the call.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Tools/UtilityTool.h"

std::string ArcadeMusic::SceneAudioKey() {
    return UtilityTool::ScenesUtility::GetActiveScene() + kAudioSuffix;
}

void ArcadeMusic::SetVolume(bool on) {
    Engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
}

void ArcadeMusic::OnToggle(bool on, const std::string& key) {
    SetVolume(on);
    if (!key.empty()) Engine::Prefs::SetInt(key, on ? kOn : kOff);
}

void ArcadeMusic::OnToggle(const Engine::Toggle* toggle, const std::string& key) {
    if (toggle) OnToggle(toggle->IsOn(), key);
}

int ArcadeMusic::Stored(const std::string& key) {
    return Engine::Prefs::GetInt(key, kOn);
}

bool ArcadeMusic::IsStoredOn(const std::string& key, Read read) {
    const int value = Stored(key);
    // The two readings differ only for values other than 0 and 1: a stored 2 is on under ZeroIsOff
    // but off under OnlyOneIsOn.
    return read == Read::ZeroIsOff ? value != kOff : value == kOn;
}

bool ArcadeMusic::SetAudio(Engine::Toggle* toggle, const std::string& key, Read read, WhenOn whenOn) {
    const bool on = IsStoredOn(key, read);
    if (!on) {
        if (toggle) toggle->SetIsOnWithoutNotify(false);
        SetVolume(false);
        return false;
    }
    if (whenOn != WhenOn::LeaveAsIs && toggle) toggle->SetIsOnWithoutNotify(true);
    if (whenOn == WhenOn::ToggleAndVolumeOn) SetVolume(true);
    return true;
}
