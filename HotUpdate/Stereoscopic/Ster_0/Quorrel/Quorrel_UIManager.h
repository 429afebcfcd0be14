#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameState.h"

#include <chrono>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Material;
class MeshRenderer;
class Text;
class Toggle;
}  // namespace Engine

// The panels of the curved-path game and the layer that ties a run to the rest of the app: the start panel (with the
// gift button before the first game over of the process), the game panel, the game-over panel with the score sent to
// the score log and the best kept under kHistoryKey, the music toggle and the scene reloads.
class Quorrel_UIManager : public Engine::Component {
public:
    static constexpr const char* kHistoryKey = "QuorrelHistory";
    static constexpr const char* kBestFormat = "历史最佳：{0}";
    static constexpr const char* kGiftReady = "点击领取!";
    static constexpr float kPanelSeconds = 0.1f;
    static constexpr float kRestartDelay = 0.2f;

    Engine::Handle<Engine::GameObject> mainCanvas, characterSelectionUI, rewardUI, PanelMain, PanelGame, GiftBox,
        PanelOver;
    Engine::Handle<Engine::Text> score, coinText, TextGiftBox, TextOverScore, TextOverHistory;
    std::shared_ptr<Engine::Material> SkyMaterial;
    // What draws the scene's sky: it takes SkyMaterial.
    Engine::Handle<Engine::MeshRenderer> skybox;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Buttons and the toggle.
    void StartGame();
    void EndGame();
    void RestartGame();
    void ShowCharacterSelectionScene();
    void CloseCharacterSelectionScene();
    void GrabDailyReward();
    void HideRewardUI();
    void ButtonClickSound();
    void Toggle_Music(Engine::Toggle* toggle);
    void LoadScene(bool mian);
    void LoadSceneMain() { LoadScene(true); }
    void LoadScenePlay() { LoadScene(false); }

    void ShowRewardUI(int reward);
    void ShowGameUI();
    void ShowStartUI();
    void ShowDailyRewardBtn();
    void ShowGameOverUI();
    void GameOver();
    void Reset();

    // The gift button's text for a remaining time: hours (days left out), minutes and seconds, two digits each.
    static std::string RemainingText(std::chrono::system_clock::duration remaining);

private:
    Engine::Routine StartRoutine();
    Engine::Routine ShowGameOverLater();
    void OnGameStateChanged(Quorrel_GameState state, Quorrel_GameState old);

    int _stateListener = 0;
};
