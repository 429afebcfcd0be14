#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeFlow.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpGameState.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
class Toggle;
}  // namespace Engine

// Panels, the game state, the named sound clips and the remembered music setting of the line-up game.
//
// MENU -> (start) PLAYING <-> PAUSED; a failed block or bridge, or a block gone 10 units off the centre line ->
// GAMEOVER; restart (the game manager's) -> PLAYING; home reloads the scene into MENU.
class LineUpUIManager
    : public ComponentSingleton<LineUpUIManager, SingletonCreation::FirstWins, SingletonLookup::Stored> {
public:
    // "LineUpAudio", "ExpertBuilderAudio" or "BirdRowStationAudio", chosen like the best-score key.
    static std::string AudioKey(std::string_view sceneName);

    // Scene data.
    Engine::Handle<Engine::GameObject> mainMenuGui, pauseGui, gameplayGui, gameOverGui, ButtonSetting;
    Engine::Handle<Engine::Toggle> ToggleMusic;
    Engine::Handle<Engine::AudioSource> EfxSource;
    std::vector<std::shared_ptr<Engine::AudioClip>> AudioClips;

    void OnCreated() override;
    void Start() override;

    LineUpGameState gameState() const { return _flow.State(); }

    // Buttons.
    void StartGame();
    void ShowGameplay();
    void ShowPauseMenu();
    void HidePauseMenu();
    void ShowGameOver();
    void BackHome();
    void AudioControll();

    void PlayAudioClip(std::string_view name);
    void SetAudio();
    static bool IsButton();

private:
    std::string _audioKey;
    ArcadeFlow<LineUpGameState> _flow{LineUpGameState::MENU, LineUpGameState::PLAYING, LineUpGameState::PAUSED};
};
