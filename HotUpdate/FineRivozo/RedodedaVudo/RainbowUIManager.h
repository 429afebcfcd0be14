#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowGameState.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
class Toggle;
}  // namespace Engine

// The jumper's panels, states, sounds and music. MENU -> (start) GAME -> (first tap) PLAYING <-> PAUSED -> GAMEOVER
// -> restart (straight to PLAYING) or home (reload, MENU). The pause panel shown in GAME leaves the state GAME.
class RainbowUIManager
    : public ComponentSingleton<RainbowUIManager, SingletonCreation::FirstWins, SingletonLookup::Stored> {
public:
    // Scene data.
    Engine::Handle<Engine::GameObject> mainMenuGui, pauseGui, gameplayGui, gameOverGui, TipText;
    Engine::Handle<Engine::AudioSource> efxSource;
    std::shared_ptr<Engine::AudioClip> buttonClick, gameOver, jump;
    Engine::Handle<Engine::Toggle> ToggleMusic;

    RainbowGameState gameState = RainbowGameState::MENU;

    void Start() override;
    void Update() override;

    // Buttons.
    void StartGame();
    void ShowPauseMenu();
    void HidePauseMenu();
    void ShowMainMenu();
    void AudioControll();

    void SetAudio();
    void ShowGameplay();
    void ShowGameOver();
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);
    static bool IsButton();
};
