/*
 * Shows the coin total and the buy-or-select controls of one character. UpdateCharacterInfor
 * receives that character, keeps it as the current one for the click handlers and sets the buttons
 * and price from its unlocked state. Unlocking runs UpdateCharacterInfor again on the same
 * character, so the buttons follow the new state without a separate path. Select and close both
 * lead to the home scene, and select first stores the character's sequence number.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterViewController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterInforController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"

#include <string>

namespace {
void Show(const Engine::Handle<Engine::Button>& button, bool shown) {
    if (Engine::Button* b = button.Get()) b->GetGameObject()->SetActive(shown);
}
}  // namespace

void H_S_CharacterViewController::OnCloned(const Engine::CloneMap& map) {
    canvasGroup = map.Remap(canvasGroup);
    selectButton = map.Remap(selectButton);
    unlockButton = map.Remap(unlockButton);
    totalCoinsText = map.Remap(totalCoinsText);
    charPriceText = map.Remap(charPriceText);
}

void H_S_CharacterViewController::Update() {
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    const int total = hub && hub->CoinManager() ? hub->CoinManager()->TotalCoins() : 0;
    // The shown total starts at -1, so a total of 0 is still written on the first frame. After
    // that the string is rebuilt only when the number changes.
    if (total == _shownTotal) return;
    _shownTotal = total;
    if (Engine::Text* text = totalCoinsText.Get()) text->SetText(std::to_string(total));
}

void H_S_CharacterViewController::OnShow() {
    FadeInCanvasGroup(canvasGroup.Get(), 0.75f, 0.0f);
    // The scene search is skipped once the handle resolves, so a manager that is already assigned
    // is kept.
    if (!characterManager) {
        characterManager = Engine::Handle<H_S_CharacterManager>(Engine::FindObjectOfType<H_S_CharacterManager>());
    }
}

void H_S_CharacterViewController::OnClose() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
    GetGameObject()->SetActive(false);
}

void H_S_CharacterViewController::UpdateCharacterInfor(H_S_CharacterInforController* characterInfor) {
    // Stored before the null check, so passing null clears the current character and the unlock
    // click then does nothing. The buttons keep their last state in that case.
    currentCharacterInforController = Engine::Handle<H_S_CharacterInforController>(characterInfor);
    if (!characterInfor) return;
    const bool unlocked = characterInfor->IsUnlocked();
    Show(unlockButton, !unlocked);
    Show(selectButton, unlocked);
    if (unlocked) return;
    if (Engine::Text* price = charPriceText.Get()) price->SetText(std::to_string(characterInfor->CharacterPrice()));
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    const H_S_RewardCoinManager* counts = hub ? hub->RewardCoinManager() : nullptr;
    if (Engine::Button* button = unlockButton.Get()) {
        // Affordability is worked out here and not per frame, so coins gained later don't enable
        // the button until this method runs again. Without a reward coin manager the button is
        // disabled.
        button->SetInteractable(counts && counts->CanAfford(characterInfor->CharacterPrice()));
    }
}

void H_S_CharacterViewController::OnClickUnlockButton() {
    H_S_CharacterInforController* c = currentCharacterInforController.Get();
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    const H_S_RewardCoinManager* counts = hub ? hub->RewardCoinManager() : nullptr;
    // Checks the price again at the click, because the button's state dates from the last
    // UpdateCharacterInfor.
    if (!c || c->IsUnlocked() || !counts || !counts->CanAfford(c->CharacterPrice())) return;
    c->Unlock();
    UpdateCharacterInfor(c);
    if (H_S_CharacterManager* carousel = characterManager.Get()) carousel->PlayConfettiEffects();
}

void H_S_CharacterViewController::OnClickSelectButton() {
    H_S_ServicesManager::PlayButtonSound();
    const H_S_ServicesManager* hub = H_S_ServicesManager::Instance.Get();
    const H_S_CharacterInforController* c = currentCharacterInforController.Get();
    // The choice is stored before the scene load is requested. Without a character or container
    // nothing is stored, but the view still goes home.
    if (c && hub && hub->CharacterContainer()) hub->CharacterContainer()->SetSelectedCharacterIndex(c->SequenceNumber);
    LoadScene(DozedizEruvorScenes::kHome, 0.25f);
}

void H_S_CharacterViewController::OnClickCloseButton() {
    H_S_ServicesManager::PlayButtonSound();
    LoadScene(DozedizEruvorScenes::kHome, 0.25f);
}
