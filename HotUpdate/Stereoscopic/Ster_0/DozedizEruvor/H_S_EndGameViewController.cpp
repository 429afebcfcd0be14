/*
 * Fills the end view from the run's final state and collected coins, then passes those coins on to
 * be added to the total. OnShow relies on the game state being set before the view is shown.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EndGameViewController.h"

#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerEndRecord.h"

void H_S_EndGameViewController::OnCloned(const Engine::CloneMap& map) {
    TextOverScore = map.Remap(TextOverScore);
    TextOverHistory = map.Remap(TextOverHistory);
    Win = map.Remap(Win);
    Fail = map.Remap(Fail);
    Next = map.Remap(Next);
}

void H_S_EndGameViewController::OnShow() {
    const H_S_IngameManager* game = H_S_IngameManager::Instance.Get();
    // Any state other than a completed level counts as failed, and so does a missing game manager.
    const bool won = game && game->IngameState() == H_S_IngameState::Ingame_CompleteLevel;
    if (Engine::GameObject* go = Win.Get()) go->SetActive(won);
    if (Engine::GameObject* go = Next.Get()) go->SetActive(won);
    if (Engine::GameObject* go = Fail.Get()) go->SetActive(!won);
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    const int coins = hub && hub->CoinManager() ? hub->CoinManager()->CollectedCoins() : 0;
    Felmoor::RunnerEndRecord::Show(coins, kHistoryKey, TextOverScore.Get(), TextOverHistory.Get());
    // Each call to OnShow hands over the coins again, so the view should be shown once per run.
    if (hub && hub->RewardCoinManager()) hub->RewardCoinManager()->RewardTotalCoins(coins, 0.25f);
}

void H_S_EndGameViewController::OnClose() {
    GetGameObject()->SetActive(false);
}
