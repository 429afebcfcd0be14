#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Scripts/Tools/Singleton.h"

#include <map>
#include <memory>
#include <string>

// Downloaded audio clips by URL, kept for the process: the global reset leaves them, so a clip once heard is
// not fetched or decoded again.
class AudioDataManager : public Singleton<AudioDataManager> {
public:
    bool ContainsKey(const std::string& url) const { return _audios.count(url) > 0; }
    // The cached clip of `url` (callers test ContainsKey first; an absent URL gives nullptr).
    std::shared_ptr<Engine::AudioClip> GetTexture(const std::string& url) const;
    // The first clip of a URL stays.
    void AddAudio(const std::string& url, std::shared_ptr<Engine::AudioClip> clip);
    void ClearAudio() { _audios.clear(); }

private:
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> _audios;
};
