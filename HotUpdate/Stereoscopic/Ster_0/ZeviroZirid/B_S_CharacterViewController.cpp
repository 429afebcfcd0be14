/*
 * Links the skin scene's buttons and texts to the carousel and the coin count. OnShow finds the
 * carousel, which calls UpdateUI once a move has settled. UpdateUI remembers that skin, and the
 * unlock and select buttons act on it. Leaving goes through the loading scene, with the home scene
 * set as its target.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterViewController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterInfor.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_SceneLoader.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"

#include <string>

namespace {
B_S_RewardCoinManager* Counts() {
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    return hub ? hub->RewardCoinManager() : nullptr;
}
void Show(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}
}  // namespace

void B_S_CharacterViewController::OnShow() {
    // The search runs only when the handle is dead, so a live carousel is kept and one that has
    // been destroyed is replaced.
    if (!skinController.Alive()) {
        skinController = Engine::Handle<B_S_CharacterController>(Engine::FindObjectOfType<B_S_CharacterController>());
    }
}

void B_S_CharacterViewController::Update() {
    // The total is polled each frame, so this view needs no signal when coins change.
    _total.Show(totalCoinsTxt.Get(), B_S_ShownNumber::TotalCoins());
}

void B_S_CharacterViewController::UpdateUI(B_S_CharacterInfor* skin) {
    // Stored even when null, so the unlock button then does nothing and the select button only
    // goes back.
    currentSkinInfor = Engine::Handle<B_S_CharacterInfor>(skin);
    if (!skin) return;
    const bool unlocked = skin->IsUnlocked();
    Show(selectBtnView, unlocked);
    Show(unlockBtnView, !unlocked);
    // Price and affordability matter only while the skin is locked, so the unlock widgets keep
    // their old contents here.
    if (unlocked) return;
    if (Engine::Text* price = skinPriceTxt.Get()) price->SetText(std::to_string(skin->characterPrice));
    const B_S_RewardCoinManager* counts = Counts();
    // With no coin count to ask, the button is disabled, the same answer as for a price that
    // cannot be met.
    if (Engine::Button* button = unlockBtn.Get())
        button->SetInteractable(counts && counts->CanAfford(skin->characterPrice));
}

void B_S_CharacterViewController::UnlockBtn() {
    B_S_CharacterInfor* skin = currentSkinInfor.Get();
    const B_S_RewardCoinManager* counts = Counts();
    // Checked again at the click against the committed total, so no purchase is free or leaves a negative total.
    if (!skin || skin->IsUnlocked() || !counts || !counts->CanAfford(skin->characterPrice)) return;
    skin->Unlock();
    // The flag has just changed, so this second pass swaps the unlock button for the select
    // button.
    UpdateUI(skin);
}

void B_S_CharacterViewController::SelectBtn() {
    B_S_ViewManager::Click();
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    B_S_CharacterContainer* skins = hub ? hub->CharacterContainer() : nullptr;
    if (const B_S_CharacterInfor* skin = currentSkinInfor.Get(); skin && skins) {
        // SequenceNumber was set by the carousel from the container's list, so it can be stored
        // directly as the selected index.
        skins->SetSelectedSkinIndex(skin->SequenceNumber);
    }
    BackBtn();
}

void B_S_CharacterViewController::BackBtn() {
    B_S_ViewManager::Click();
    // The target is set before the loading scene is requested, so it is already in place when that
    // scene starts.
    B_S_SceneLoader::SetTargetScene(ZeviroZiridScenes::kHome, nullptr);
    Engine::Runtime::Current()->LoadScene(ZeviroZiridScenes::kLoading);
}

void B_S_CharacterViewController::ScrollForwardBtn() {
    B_S_ViewManager::Click();
    // No check for a running slide or the end of the row is needed here, since MoveAllSkins
    // ignores such requests.
    if (B_S_CharacterController* carousel = skinController.Get()) carousel->MoveAllSkins({0.0f, 0.0f, 1.0f});
}

void B_S_CharacterViewController::ScrollBackBtn() {
    B_S_ViewManager::Click();
    if (B_S_CharacterController* carousel = skinController.Get()) carousel->MoveAllSkins({0.0f, 0.0f, -1.0f});
}
