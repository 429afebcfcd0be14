/*
 * Plays sounds through coroutines that raise a sound's count, start the clip and lower the count
 * again after part of its length.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_SoundManager.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"

void Quorrel_SoundManager::PlaySound(Quorrel_Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                                     float maxVolumeScale) {
    if (sound.simultaneousPlayCount >= maxSimultaneousSounds) return;
    StartCoroutine(CRPlaySound(sound, isSpecialSound, autoScaleVolume, maxVolumeScale));
}

Engine::Routine Quorrel_SoundManager::CRPlaySound(Quorrel_Sound& sound, bool isSpecialSound, bool autoScaleVolume,
                                                  float maxVolumeScale) {
    ++sound.simultaneousPlayCount;
    const float volume =
        autoScaleVolume ? maxVolumeScale / static_cast<float>(sound.simultaneousPlayCount) : maxVolumeScale;
    // A special sound falls back to the ordinary source when its own is missing.
    Engine::AudioSource* source = isSpecialSound && specialSfxSource.Alive() ? specialSfxSource.Get() : sfxSource.Get();
    if (source && sound.clip) source->PlayOneShot(sound.clip, volume);
    const double length = sound.clip ? sound.clip->Length() : 0.0;
    // A 2 s clip is counted for 0.4 s, so its place is free again while it still sounds. Without a
    // clip the wait is 0.
    co_await Engine::Seconds(kCountedShare * length);
    --sound.simultaneousPlayCount;
}

void Quorrel_Play(Quorrel_Sound Quorrel_SoundManager::*sound) {
    if (Quorrel_SoundManager* manager = Quorrel_SoundManager::Instance.Get()) manager->PlaySound(manager->*sound);
}
