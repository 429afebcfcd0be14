/*
 * Looks clips up by exact URL in one map, using find so that asking for an absent URL adds no
 * entry.
 */
#include "Scripts/Model/SingletonManager/AudioDataManager.h"

std::shared_ptr<Engine::AudioClip> AudioDataManager::GetTexture(const std::string& url) const {
    auto it = _audios.find(url);
    return it == _audios.end() ? nullptr : it->second;
}

void AudioDataManager::AddAudio(const std::string& url, std::shared_ptr<Engine::AudioClip> clip) {
    _audios.emplace(url, std::move(clip));
}
