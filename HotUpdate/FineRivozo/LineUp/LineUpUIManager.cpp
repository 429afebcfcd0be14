/*
 * Switches the line-up panels through a state flow, plays sound clips by name and ties the music
 * toggle to a setting stored per mode. OnCreated tells the flow which panels belong to which
 * states, and Start then enters the menu. After that the button methods change the state, which
 * blocks read through gameState to stand still during a pause.
 */
#include "HotUpdate/FineRivozo/LineUp/LineUpUIManager.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeInput.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeRestart.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpScenes.h"
#include "Scripts/Tools/UtilityTool.h"

namespace {
using State = LineUpGameState;
}

std::string LineUpUIManager::AudioKey(std::string_view sceneName) {
    return std::string(LineUpScenes::KeyWord(sceneName)) + ArcadeMusic::kAudioSuffix;
}

void LineUpUIManager::OnCreated() {
    _audioKey = AudioKey(UtilityTool::ScenesUtility::GetActiveScene());
    // The handles are read here once, so the panels must be set before this runs. The gameplay
    // panel is listed for PAUSED too and therefore stays up under the pause dialog.
    _flow.AddPanel(mainMenuGui.Get(), {State::MENU});
    _flow.AddPanel(gameplayGui.Get(), {State::PLAYING, State::PAUSED});
    _flow.AddPanel(pauseGui.Get(), {State::PAUSED});
    _flow.AddPanel(gameOverGui.Get(), {State::GAMEOVER});
}

void LineUpUIManager::Start() {
    SetAudio();
    _flow.Enter(State::MENU);
}

void LineUpUIManager::StartGame() {
    PlayAudioClip("button");
    ShowGameplay();
}

void LineUpUIManager::ShowGameplay() {
    if (Engine::GameObject* button = ButtonSetting.Get()) button->SetActive(false);
    _flow.Enter(State::PLAYING);
    PlayAudioClip("button");
}

void LineUpUIManager::ShowPauseMenu() {
    // Another press during a pause neither pauses again nor repeats the click.
    if (_flow.IsPaused()) return;
    _flow.Pause();
    PlayAudioClip("button");
}

void LineUpUIManager::HidePauseMenu() {
    _flow.Resume();
    PlayAudioClip("button");
}

void LineUpUIManager::ShowGameOver() {
    _flow.Enter(State::GAMEOVER);
}

void LineUpUIManager::BackHome() {
    PlayAudioClip("button");
    ArcadeRestart::ReloadActiveScene();
}

void LineUpUIManager::AudioControll() {
    ArcadeMusic::OnToggle(ToggleMusic.Get(), _audioKey);
}

void LineUpUIManager::PlayAudioClip(std::string_view name) {
    Engine::AudioSource* source = EfxSource.Get();
    if (!source) return;
    // The loop does not stop at a match, so clips sharing a name sound together, and an unknown
    // name plays nothing.
    for (const std::shared_ptr<Engine::AudioClip>& clip : AudioClips) {
        if (clip && clip->Name() == name) source->PlayOneShot(clip);
    }
}

void LineUpUIManager::SetAudio() {
    ArcadeMusic::SetAudio(ToggleMusic.Get(), _audioKey, ArcadeMusic::Read::OnlyOneIsOn,
                          ArcadeMusic::WhenOn::ToggleAndVolumeOn);
}

bool LineUpUIManager::IsButton() {
    return ArcadeInput::IsButton();
}
