#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGameState.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <string>

namespace Engine {
class GameObject;
class Text;
class Toggle;
}  // namespace Engine

// The panels of the run: the start panel with the level tag and the shop button, the difficulty chooser, the
// heads-up texts, the game-over panel with the best under kHistoryKey, the music toggle and the reloads. A scene
// entered with GameStatic::IsGameMain false starts its run 0.1 s in, at the stored difficulty.
class VovIradaUIManager : public ComponentSingleton<VovIradaUIManager> {
public:
    static constexpr const char* kDifficultyKey = "VovIradaeDiffent";
    static constexpr const char* kHistoryKey = "VovIradaeHistory";
    static constexpr const char* kHistoryLabel = "历史最佳：{0}";
    static constexpr float kDirectStartSeconds = 0.1f;

    Engine::Handle<Engine::Text> coinsTxt, distanceTxt, speedTxt;
    Engine::Handle<Engine::GameObject> PanelMain, PanelGame, PanelOver, PanelMode;
    Engine::Handle<Engine::Text> TextOverScore, TextOverHistory;
    Engine::Handle<Engine::GameObject> _leftTopLevelGroup;
    int _diff = 0;
    Engine::Handle<Engine::GameObject> CharacterShop, MainCamera;

    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    // Buttons and toggles.
    void OnPlayBtnOnClick();
    void PlayBtn(int index);
    void PlayEasy() { PlayBtn(0); }
    void PlayNormal() { PlayBtn(1); }
    void PlayHard() { PlayBtn(2); }
    void LoadScene(bool mian);
    void LoadSceneMain() { LoadScene(true); }
    void LoadScenePlay() { LoadScene(false); }
    void Toggle_Music(Engine::Toggle* toggle);
    void PlayButtonSound();
    void CharacterBtn(bool isAction);
    void OpenShop() { CharacterBtn(true); }

    void GameOver();
    void SetTagLevel();

private:
    Engine::Routine DirectStart();
    void OnGameStateChanged(VovIradaGameState state);

    int _listener = 0;
    int _shownScore = -1, _shownCoins = -1;
    float _shownSpeed = -1.0f;
};
