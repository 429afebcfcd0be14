/*
 * Switches the jumper's panels and holds gameState, which the obstacles and the score counter read
 * to stand still during a pause. Buttons call the public methods, and Update adds the one change
 * that comes from a tap on the screen: from GAME to PLAYING. Each method sets the panels it cares
 * about and then the state.
 */
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowUIManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeInput.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeRestart.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowGameManager.h"

namespace {

using State = RainbowGameState;

// An unset or dead handle is skipped, so a scene may leave out a panel.
void Show(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

void RainbowUIManager::Start() {
    SetAudio();
    Show(mainMenuGui, true);
    Show(TipText, true);
    Show(pauseGui, false);
    Show(gameplayGui, false);
    Show(gameOverGui, false);
    gameState = State::MENU;
}

void RainbowUIManager::Update() {
    // A tap on a button is ignored here; otherwise pressing pause while waiting would also begin
    // the run.
    if (gameState == State::GAME && ArcadeInput::TapBegan() && !IsButton()) {
        Show(TipText, false);
        ShowGameplay();
    }
}

void RainbowUIManager::StartGame() {
    Play(buttonClick);
    Show(mainMenuGui, false);
    Show(gameplayGui, true);
    // The scene content is created before the state becomes GAME, so a tap is not accepted until
    // it is there.
    if (RainbowGameManager* game = RainbowGameManager::Instance.Get()) game->CreateScene();
    gameState = State::GAME;
}

void RainbowUIManager::ShowPauseMenu() {
    // A second press neither plays the click again nor changes anything.
    if (gameState == State::PAUSED) return;
    Show(pauseGui, true);
    Play(buttonClick);
    // GAME is kept, since closing the panel would otherwise lead to PLAYING without the first tap.
    if (gameState != State::GAME) gameState = State::PAUSED;
}

void RainbowUIManager::HidePauseMenu() {
    Show(pauseGui, false);
    Play(buttonClick);
    if (gameState != State::GAME) gameState = State::PLAYING;
}

void RainbowUIManager::ShowMainMenu() {
    ArcadeRestart::ReloadActiveScene();
}

void RainbowUIManager::AudioControll() {
    ArcadeMusic::OnToggle(ToggleMusic.Get(), ArcadeMusic::SceneAudioKey());
}

void RainbowUIManager::SetAudio() {
    ArcadeMusic::SetAudio(ToggleMusic.Get(), ArcadeMusic::SceneAudioKey(), ArcadeMusic::Read::OnlyOneIsOn,
                          ArcadeMusic::WhenOn::ToggleOn);
}

void RainbowUIManager::ShowGameplay() {
    // Both overlays are closed here as well, so the method also serves a start straight from the
    // game over panel.
    Show(pauseGui, false);
    Show(gameOverGui, false);
    Show(TipText, false);
    gameState = State::PLAYING;
}

void RainbowUIManager::ShowGameOver() {
    Show(mainMenuGui, false);
    Show(pauseGui, false);
    Show(gameOverGui, true);
    gameState = State::GAMEOVER;
}

void RainbowUIManager::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
    // Without a source or a clip the call is silent, so callers need no check.
    if (Engine::AudioSource* source = efxSource.Get(); source && clip) source->PlayOneShot(clip);
}

bool RainbowUIManager::IsButton() {
    return ArcadeInput::IsButton();
}
