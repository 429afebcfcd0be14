/*
 * Drives the daily reward panel by pairing a list of day slots with the reward table reached
 * through the services hub, matched by position. Awake fills the slots from the table, OnShow
 * points currentIndex at the first unclaimed slot, and Update polls that slot to refresh the
 * countdown, the coin text and the claim button. ClaimBtn pays the coins, marks the slot and moves
 * currentIndex on, so later frames follow the next day. The last shown values are cached so that
 * texts are set only when they change.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_DailyRewardViewController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_DailyRewardItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_Utilities.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"

#include <string>

namespace {
// Null when the hub or its reward manager is absent. The pointer refers to the manager's own
// vector, so callers fetch it anew instead of keeping it.
const std::vector<B_S_DailyRewardItem>* Table() {
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    const B_S_DailyRewardManager* rewards = hub ? hub->DailyRewardManager() : nullptr;
    return rewards ? &rewards->dailyRewardItems : nullptr;
}
void Show(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}
}  // namespace

// Null for -1, which currentIndex holds until a slot is picked, and for an index past the end.
B_S_DailyRewardItemController* B_S_DailyRewardViewController::Slot(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= dailyRewardItemControls.size()) return nullptr;
    return dailyRewardItemControls[static_cast<size_t>(index)].Get();
}

// A day without a table row counts as 0 coins, so the slot list may be longer than the table.
int B_S_DailyRewardViewController::RowCoins(int index) const {
    const auto* table = Table();
    if (!table || index < 0 || static_cast<size_t>(index) >= table->size()) return 0;
    return (*table)[static_cast<size_t>(index)].RewardedCoins;
}

void B_S_DailyRewardViewController::Awake() {
    const auto* table = Table();
    if (!table) return;
    for (size_t i = 0; i < table->size(); ++i) {
        if (B_S_DailyRewardItemController* slot = Slot(static_cast<int>(i))) {
            slot->SetValues((*table)[i].DayItem, (*table)[i].RewardedCoins);
        }
    }
}

void B_S_DailyRewardViewController::OnShow() {
    Show(blackPanel, true);
    if (Engine::RectTransform* rect = dailyRewardPanelTrans.Get()) {
        if (B_S_ViewManager* views = B_S_ViewManager::Instance.Get()) {
            views->MoveRect(rect, rect->AnchoredPosition(), {rect->AnchoredPosition().x, 50.0f}, 0.5f);
        }
    }
    // When no unclaimed slot is found, currentIndex keeps its former value.
    for (size_t i = 0; i < dailyRewardItemControls.size(); ++i) {
        const B_S_DailyRewardItemController* slot = dailyRewardItemControls[i].Get();
        if (slot && !slot->IsClaimed()) {
            currentIndex = static_cast<int>(i);
            break;
        }
    }
    // No count of zero or more equals -1, so the next Update writes both texts again.
    _shownSeconds = _shownCoins = -1;
}

void B_S_DailyRewardViewController::Update() {
    B_S_DailyRewardItemController* slot = Slot(currentIndex);
    if (!slot) return;
    const double remains = slot->TimeRemains();
    // Dropping the fraction limits the text to one change per second: 59.9 and 59.1 both give 59.
    const long long seconds = static_cast<long long>(remains);
    if (seconds != _shownSeconds) {
        _shownSeconds = seconds;
        if (Engine::Text* t = nextRewardCountTxt.Get()) t->SetText(B_S_Utilities::SecondsToTimeFormat(remains));
    }
    const int coins = RowCoins(currentIndex);
    if (coins != _shownCoins) {
        _shownCoins = coins;
        if (Engine::Text* t = nextRewardCoinTxt.Get()) t->SetText(std::to_string(coins));
    }
    // Tests the unrounded time: with 0.4 seconds left the whole count is already 0, but the button
    // stays hidden.
    Show(claimBtnView, remains <= 0.0);
}

void B_S_DailyRewardViewController::ClaimBtn() {
    B_S_ViewManager::Click();
    B_S_DailyRewardItemController* slot = Slot(currentIndex);
    if (!slot) return;
    // The payment comes before currentIndex moves, because RowCoins must still read the claimed
    // day's row.
    if (const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get()) {
        if (B_S_RewardCoinManager* counts = hub->RewardCoinManager())
            counts->RewardTotalCoins(RowCoins(currentIndex), 0.2f);
    }
    slot->SetClaimReward();
    // With eight slots, claiming index 2 moves on to 3, while claiming index 7 resets every slot
    // and returns to 0.
    if (currentIndex == static_cast<int>(dailyRewardItemControls.size()) - 1) {
        for (const auto& h : dailyRewardItemControls) {
            if (B_S_DailyRewardItemController* s = h.Get()) s->ResetValues();
        }
        currentIndex = 0;
    } else {
        ++currentIndex;
    }
    // Runs after the index has moved and after any reset, so on a wrap it acts on the first slot.
    if (B_S_DailyRewardItemController* next = Slot(currentIndex)) next->SetDayTimeValue();
    _shownSeconds = _shownCoins = -1;
}

void B_S_DailyRewardViewController::CloseBtn() {
    B_S_ViewManager::Click();
    Show(blackPanel, false);
    GetGameObject()->SetActive(false);
}

void B_S_DailyRewardViewController::OnDisable() {
    Show(blackPanel, false);
    if (Engine::RectTransform* rect = dailyRewardPanelTrans.Get()) {
        // OnShow slides from the current position to y 50, so without this a second opening would
        // start at its end point.
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -375.0f});
    }
}
