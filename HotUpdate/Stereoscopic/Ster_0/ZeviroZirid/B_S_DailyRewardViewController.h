#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <vector>

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine
class B_S_DailyRewardItemController;

// The daily reward panel: eight days, one claim per 24 hours in day order; after the last day every claim is
// cleared and the first day can be claimed again at once.
class B_S_DailyRewardViewController : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> dailyRewardPanelTrans;
    Engine::Handle<Engine::GameObject> blackPanel;
    Engine::Handle<Engine::Text> nextRewardCoinTxt, nextRewardCountTxt;
    Engine::Handle<Engine::GameObject> claimBtnView;
    std::vector<Engine::Handle<B_S_DailyRewardItemController>> dailyRewardItemControls;
    int currentIndex = -1;

    void Awake() override;
    void OnShow();
    void Update() override;
    void OnDisable() override;

    void ClaimBtn();
    void CloseBtn();

private:
    int RowCoins(int index) const;
    B_S_DailyRewardItemController* Slot(int index) const;
    long long _shownSeconds = -1;
    int _shownCoins = -1;
};
