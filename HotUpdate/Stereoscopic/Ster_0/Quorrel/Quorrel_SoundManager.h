#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_Sound.h"
#include "Scripts/Tools/ComponentSingleton.h"

namespace Engine {
class AudioSource;
}

// The game's sounds, each limited to maxSimultaneousSounds plays at once. A play counts for 0.2 of its clip's length;
// with autoScaleVolume the n-th overlapping play sounds at 1/n of maxVolumeScale. `background` and `wrong` are kept
// for the scene but never played.
class Quorrel_SoundManager : public ComponentSingleton<Quorrel_SoundManager> {
public:
    static constexpr float kCountedShare = 0.2f;

    int maxSimultaneousSounds = 7;
    Quorrel_Sound background, button, coin, gameOver, tick, rewarded, unlock, score, jump, wrong;
    Engine::Handle<Engine::AudioSource> sfxSource;
    Engine::Handle<Engine::AudioSource> specialSfxSource;

    // The sound must be one of this manager's (its count lives there).
    void PlaySound(Quorrel_Sound& sound, bool isSpecialSound = false, bool autoScaleVolume = true,
                   float maxVolumeScale = 1.0f);

private:
    Engine::Routine CRPlaySound(Quorrel_Sound& sound, bool isSpecialSound, bool autoScaleVolume, float maxVolumeScale);
};

// Plays one of the manager's sounds when the manager is there: `Quorrel_Play(&Quorrel_SoundManager::coin)`.
void Quorrel_Play(Quorrel_Sound Quorrel_SoundManager::*sound);
