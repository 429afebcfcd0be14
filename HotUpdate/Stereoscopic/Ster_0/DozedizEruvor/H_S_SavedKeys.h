#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"

// The highway game's stored keys: the level reached, the total coins and the selected character.
class H_S_SavedKeys {
public:
    H_S_SavedKeys() = delete;
    static constexpr const char* SAVED_LEVEL = "H_S_FELMOOR_SAVED_LEVEL";
    static constexpr const char* TOTAL_COINS = Felmoor::DozedizEruvorRules::kTotalCoinsKey;
    static constexpr const char* CURRENT_CHARACTER_INDEX = "H_S_FELMOOR_CURRENT_CHARACTER_INDEX";
};
