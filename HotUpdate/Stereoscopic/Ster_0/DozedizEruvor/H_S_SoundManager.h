#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/RunnerCommon/RunnerSoundManager.h"

#include <memory>

namespace Engine {
class AudioClip;
}

// The highway game's sounds: the runners' sound service without switches, its music fading out before it stops or
// pauses and back in when it resumes; plain clip slots, each read under its name.
class H_S_SoundManager : public Felmoor::RunnerSoundManager<Felmoor::DozedizEruvorRules> {
public:
    using Clip = std::shared_ptr<Engine::AudioClip>;

    Clip button, collectCoinItem, enableMagnetMode, enableShieldMode, vehicleCrashed, playerCrashed, levelCompleted,
        levelFailed, rewarded, tick, unlock;

    const Clip& Button() const { return button; }
    const Clip& CollectCoinItem() const { return collectCoinItem; }
    const Clip& EnableMagnetMode() const { return enableMagnetMode; }
    const Clip& EnableShieldMode() const { return enableShieldMode; }
    const Clip& VehicleCrashed() const { return vehicleCrashed; }
    const Clip& PlayerCrashed() const { return playerCrashed; }
    const Clip& LevelCompleted() const { return levelCompleted; }
    const Clip& LevelFailed() const { return levelFailed; }
    const Clip& Rewarded() const { return rewarded; }
    const Clip& Tick() const { return tick; }
    const Clip& Unlock() const { return unlock; }

    void PlaySound(const Clip& clip) { PlayOne(clip); }
};
