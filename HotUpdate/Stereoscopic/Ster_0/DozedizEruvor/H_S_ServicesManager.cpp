/*
 * Plays the reward and button clips through the current hub, doing nothing when there is no hub or
 * it has no sound manager.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"

void H_S_ServicesManager::PlayRewardedSound() {
    const H_S_ServicesManager* hub = Instance.Get();
    if (H_S_SoundManager* sound = hub ? hub->SoundManager() : nullptr) sound->PlaySound(sound->Rewarded());
}

void H_S_ServicesManager::PlayButtonSound() {
    const H_S_ServicesManager* hub = Instance.Get();
    if (H_S_SoundManager* sound = hub ? hub->SoundManager() : nullptr) sound->PlaySound(sound->Button());
}
