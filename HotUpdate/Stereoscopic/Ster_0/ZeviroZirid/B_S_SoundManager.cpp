/*
 * Picks the music slot for an environment index; a slot without a clip gives null, as a bad index
 * does.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_SoundManager.h"

const B_S_SoundClip* B_S_SoundManager::EnvironmentMusic(int index) const {
    const B_S_SoundClip* clips[] = {&background_Forest, &background_Desert, &background_Cemetery, &background_Snowy};
    if (index < 0 || index > 3 || !clips[index]->clip) return nullptr;
    return clips[index];
}
