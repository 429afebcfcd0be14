/*
 * Swaps the source's clip first, then starts playback only when the source is idle.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeClip.h"

#include "Engine/Audio/AudioSource.h"

void ArcadeClip::Play(Engine::AudioSource* source, const std::shared_ptr<Engine::AudioClip>& clip) {
    if (!source || !clip) return;
    source->SetClip(clip);
    if (!source->IsPlaying()) source->Play();
}
