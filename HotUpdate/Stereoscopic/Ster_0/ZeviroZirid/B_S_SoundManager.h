#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerSoundManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_SoundClip.h"

// The snake game's sounds: the runners' sound service with the game's clip slots and its two stored switches.
class B_S_SoundManager : public Felmoor::RunnerSoundManager<Felmoor::ZeviroZiridRules> {
public:
    B_S_SoundClip background_Forest, background_Desert, background_Cemetery, background_Snowy;
    B_S_SoundClip button, collectBody, collectCoin, enableShield, enableMagnetMode, destroyBlock, destroyBody,
        playerDead, rewarded, tick, unlock;

    // Silent while the effect source is muted.
    void PlayOneSound(const B_S_SoundClip& clip) { PlayOne(clip.clip); }
    // Nothing while the music switch is off.
    void PlayMusic(const B_S_SoundClip& clip, float volumeUpTime) {
        RunnerSoundManager::PlayMusic(clip.clip, volumeUpTime);
    }
    // The music of the environment at `index` (0 forest, 1 desert, 2 cemetery, 3 snowy); null outside them.
    const B_S_SoundClip* EnvironmentMusic(int index) const;
};
