/*
 * Plays a clip, chosen by member pointer, on the live hub's sound service, or nothing when either
 * is missing.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"

void B_S_ServicesManager::Play(B_S_SoundClip B_S_SoundManager::*clip) {
    const B_S_ServicesManager* hub = Instance.Get();
    if (B_S_SoundManager* sound = hub ? hub->SoundManager() : nullptr) sound->PlayOneSound(sound->*clip);
}
