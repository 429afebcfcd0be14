#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/View/Loaders/LoadSequence.h"

#include <cstdint>
#include <memory>
#include <string>

// Plays a remote sound on AudioSource: a clip from the audio cache (which other parts fill; this loader only reads
// it), else the audio file cache, else the URL itself while a background download writes the cache file.
// Only the latest load of the component may start its clip, and only while the component lives.
class LoadAudioUrl : public Engine::Component {
public:
    Engine::Handle<Engine::AudioSource> AudioSource;

    // Completes when the clip has started (true) or the load has ended without one (false).
    Engine::Completion<bool> LoadAudio(const std::string& name, const std::string& url);
    const std::string& AudioUrl() const { return _audioUrl; }

    void Success(HttpFromConfig& config);
    void PlayClip(std::shared_ptr<Engine::AudioClip> clip);
    void StopClip();

    // A copy made with its tree points at the copied objects, not the original's.
    void OnCloned(const Engine::CloneMap& map) override;

private:
    static Engine::Routine LoadRoutine(Engine::Handle<LoadAudioUrl> self, uint64_t load, std::string name,
                                       std::string url, std::string savePath, bool cached,
                                       Engine::Completion<bool> done);
    bool IsLatest(uint64_t load) const { return _loads.IsLatest(load); }

    std::string _audioUrl;
    LoadSequence _loads;
};
