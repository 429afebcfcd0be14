#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerRules.h"

// The stored switches of the snake game's sound service.
class B_S_SavedKeys {
public:
    B_S_SavedKeys() = delete;
    static constexpr const char* SOUND_KEY = Felmoor::ZeviroZiridRules::kSoundKey;
    static constexpr const char* MUSIC_KEY = Felmoor::ZeviroZiridRules::kMusicKey;
};
