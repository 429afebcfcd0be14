/*
 * Fills the game-over panel when it is shown: the coins collected in the run go to the total, then
 * the score record is displayed. The two buttons only forward to the shared exits.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_GameOverViewController.h"

#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerEndRecord.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameExits.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"

void B_S_GameOverViewController::OnShow() {
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    if (!hub) return;
    B_S_RewardCoinManager* count = hub->RewardCoinManager();
    const B_S_CoinManager* coins = hub->CoinManager();
    // Without both managers no coins move, but the score is still shown.
    if (count && coins) {
        // The collected amount is read before its removal is requested.
        count->RewardTotalCoins(coins->CollectedCoins(), 0.3f);
        count->RemoveCollectedCoins(0.3f);
    }
    const B_S_ScoreManager* score = hub->ScoreManager();
    Felmoor::RunnerEndRecord::Show(score ? score->CurrentScore : 0, kHistoryKey, currentScoreTxt.Get(),
                                   bestScoreTxt.Get());
}

void B_S_GameOverViewController::RestartBtn(float delay) {
    B_S_IngameExits::Restart(delay);
}

void B_S_GameOverViewController::HomeBtn() {
    B_S_IngameExits::Home();
}
