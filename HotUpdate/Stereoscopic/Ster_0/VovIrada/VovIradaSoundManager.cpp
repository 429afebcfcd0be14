#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSoundManager.h"

#include "Engine/Audio/AudioSource.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaServicesManager.h"

namespace TarnwickGames {

void VovIradaSoundManager::PlaySound(const Sound& sound) {
    if (Engine::AudioSource* source = audioSource.Get(); source && sound.clip) source->PlayOneShot(sound.clip);
}

void VovIradaSoundManager::Play(Sound VovIradaSoundManager::*sound) {
    if (VovIradaSoundManager* manager = VovIradaServicesManager::Sound()) manager->PlaySound(manager->*sound);
}

}  // namespace TarnwickGames
