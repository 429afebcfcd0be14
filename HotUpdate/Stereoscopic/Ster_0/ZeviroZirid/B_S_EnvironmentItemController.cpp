/*
 * Runs one environment entry, whose lock state follows from its price and a stored flag. Start
 * shows the lock and begins a routine that keeps the unlock button in step with the coin count.
 * UnlockBtn takes the price and stores the flag, which the routine sees at its next check and
 * ends. SelectBtn records the chosen environment and the target scene, then loads the loading
 * scene.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EnvironmentItemController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_SceneLoader.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"

#include <string>

namespace {
B_S_RewardCoinManager* Counts() {
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    return hub ? hub->RewardCoinManager() : nullptr;
}
}  // namespace

bool B_S_EnvironmentItemController::IsUnlocked() const {
    // environmentName is the whole storage key, so entries with the same name share one lock, and
    // a renamed entry loses its stored purchase. Only the value 1 counts as bought.
    return unlockPrice == 0 || Engine::Prefs::GetInt(environmentName, 0) == 1;
}

void B_S_EnvironmentItemController::Start() {
    if (Engine::Text* price = unlockPriceTxt.Get()) price->SetText(std::to_string(unlockPrice));
    Engine::GameObject* lock = lockPanel.Get();
    if (IsUnlocked()) {
        if (lock) lock->SetActive(false);
        return;
    }
    if (lock) lock->SetActive(true);
    StartCoroutine(CRCheckPrice());
}

// Once per frame while the entry is shown and locked; it ends when the entry is hidden and is not started again.
Engine::Routine B_S_EnvironmentItemController::CRCheckPrice() {
    while (!IsUnlocked()) {
        const B_S_RewardCoinManager* counts = Counts();
        // The button is also disabled while the coin counter cannot be reached.
        if (Engine::Button* button = unlockBtn.Get()) button->SetInteractable(counts && counts->CanAfford(unlockPrice));
        co_await Engine::NextFrame();
    }
}

void B_S_EnvironmentItemController::UnlockBtn() {
    const B_S_RewardCoinManager* counts = Counts();
    // The price is checked again at the click: the button may show a state a running count has since changed.
    if (IsUnlocked() || !counts || !counts->CanAfford(unlockPrice)) return;
    // Instance needs no check here: Counts() returned non-null above, which requires a live hub.
    if (B_S_CoinManager* coins = B_S_ServicesManager::Instance->CoinManager()) coins->RemoveTotalCoins(unlockPrice);
    B_S_ServicesManager::Play(&B_S_SoundManager::unlock);
    // From here on IsUnlocked() is true, which blocks a second payment and ends CRCheckPrice.
    Engine::Prefs::SetInt(environmentName, 1);
    if (Engine::GameObject* lock = lockPanel.Get()) lock->SetActive(false);
}

void B_S_EnvironmentItemController::SelectBtn() {
    // The index and the target scene are stored before the load, so that they are set when the
    // next scene starts.
    B_S_IngameManager::SetEnvironmentIndex(environmentIndex);
    B_S_SceneLoader::SetTargetScene(ZeviroZiridScenes::kIngame, background);
    B_S_ServicesManager::Play(&B_S_SoundManager::button);
    Engine::Runtime::Current()->LoadScene(ZeviroZiridScenes::kLoading);
}
