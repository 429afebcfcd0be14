#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_BaseViewController.h"

#include <vector>

namespace Engine {
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace Engine
class H_S_HeartItemController;

// The run's HUD: a heart per life left (lost ones stay as lost hearts), the level bar filled by the skater's z
// against finishZ, the current and next level, the run's coins and the magnet and shield timers.
class H_S_IngameViewController : public H_S_BaseViewController {
public:
    Engine::Handle<Engine::RectTransform> healthPanelTrans, magnetModePanelTrans, shieldModePanelTrans;
    Engine::Handle<Engine::Image> levelSlider, magnetModeSlider, shieldModeSlider;
    Engine::Handle<Engine::Text> currentLevelText, nextLevelText, TextCoinNum;
    Engine::Handle<H_S_HeartItemController> heartItemControllerTemplate;
    std::vector<Engine::Handle<H_S_HeartItemController>> listHeartItemController, listActiveHeartItem;
    float finishZ = 0.0f;

    // The level bar's fill at `z`; a finish at 0 or behind shows a full bar.
    static float LevelFill(float z, float finishZ);

    void OnCloned(const Engine::CloneMap& map) override;
    void Update() override;
    void OnShow() override;
    void OnClose() override;

    void CreateHeartItems(int amount);
    void ReduceHeartItem();
    void UpdateMagnetModeActiveTime(float maxActiveTime, float currentActiveTime);
    void DisableMagnetModePanel();
    void UpdateShieldModeActiveTime(float maxActiveTime, float currentActiveTime);
    void DisableShieldModePanel();
    void SetFinishZPosition(float finishZPos) { finishZ = finishZPos; }
    void LoadScene(bool mian) { LoadGameScene(mian); }
    void Toggle_Music(Engine::Toggle* toggle);

private:
    int _shownCoins = -1;
};
