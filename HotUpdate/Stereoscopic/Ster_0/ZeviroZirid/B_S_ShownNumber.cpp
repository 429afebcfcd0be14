/*
 * Writes a number to a text only on change, and reads the total coins through the live hub.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ShownNumber.h"

#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"

#include <string>

void B_S_ShownNumber::Show(Engine::Text* text, int value) {
    // The flag lets the first call through even if the value equals the initial -1.
    if (_written && value == _shown) return;
    _shown = value;
    _written = true;
    if (text) text->SetText(std::to_string(value));
}

int B_S_ShownNumber::TotalCoins() {
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    const B_S_CoinManager* coins = hub ? hub->CoinManager() : nullptr;
    return coins ? coins->TotalCoins() : 0;
}
