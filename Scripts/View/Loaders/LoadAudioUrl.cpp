/*
 * Finds a clip for a URL and plays it, reporting the end through a completion. LoadAudio settles
 * the quick cases itself, an empty URL or a clip already in memory, and leaves file and network
 * work to LoadRoutine. Each load takes a number from _loads, and the request callback compares it
 * before touching the audio source, so an overtaken load ends with false and no sound.
 */
#include "Scripts/View/Loaders/LoadAudioUrl.h"

#include "Scripts/Config/DownloadFileType.h"
#include "Scripts/Model/SingletonManager/AudioDataManager.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/WebRequestTasks.h"
#include "Scripts/View/Loaders/LoaderSupport.h"

#include <utility>

Engine::Completion<bool> LoadAudioUrl::LoadAudio(const std::string& name, const std::string& url) {
    Engine::Completion<bool> done;
    _audioUrl = url;
    // Taken before the URL is checked, so even a refused load overtakes an earlier one that is
    // still on its way.
    const uint64_t load = _loads.Next();
    if (url.empty()) {
        OtherTool::TipWarning("音频检测\n" + name + "下载地址为空！");
        done.Complete(false);
        return done;
    }
    const auto& cache = AudioDataManager::GetInstance();
    if (cache.ContainsKey(url)) {
        PlayClip(cache.GetTexture(url));
        done.Complete(true);
        return done;
    }
    const auto [cached, savePath] = LoaderSupport::FindCached(url, DownloadFileType::AUDIOFILE);
    // If the routine does not start, nothing else would complete `done` and whoever awaits it
    // would wait on.
    if (!LoaderSupport::Spawn(
            LoadRoutine(Engine::Handle<LoadAudioUrl>(this), load, name, url, savePath, cached, done))) {
        done.Complete(false);
    }
    return done;
}

// Static, with a handle and its arguments by value: the frame outlives the call to LoadAudio, and
// the component may be destroyed while a request is out.
Engine::Routine LoadAudioUrl::LoadRoutine(Engine::Handle<LoadAudioUrl> self, uint64_t load, std::string name,
                                          std::string url, std::string savePath, bool cached,
                                          Engine::Completion<bool> done) {
    // Shared with the callback, which may outlive this frame if the request is still out when the engine stops.
    auto played = std::make_shared<bool>(false);
    auto success = [self, load, played](HttpFromConfig& c) {
        LoadAudioUrl* loader = self.Get();
        if (!loader || !loader->IsLatest(load)) return;
        loader->Success(c);
        *played = true;
    };
    const std::string displayName = "音频" + name + "\n";

    if (cached) {
        auto local = std::make_shared<HttpFromConfig>(displayName, OtherTool::GetPlatSavePath(savePath), success);
        if (co_await WebRequestTasks::GetAudioClip(local)) {
            // The request can succeed while `played` is still false, namely when a newer load
            // began or the component went away meanwhile.
            done.Complete(*played);
            co_return;
        }
        // The bad file is dropped before the check below, so that it goes even when this load is
        // no longer wanted; only the new download depends on the check.
        LoaderSupport::DropDamaged("音频", savePath, "");
        LoadAudioUrl* loader = self.Get();
        if (!loader || !loader->IsLatest(load)) {
            done.Complete(false);
            co_return;
        }
    }

    // An empty save path means there is nowhere to cache the file; the sound is then only fetched
    // for playing.
    if (!savePath.empty()) BackendHttp::DownFileDate(std::make_shared<HttpFromConfig>(name, url, savePath));
    co_await WebRequestTasks::GetAudioClip(std::make_shared<HttpFromConfig>(displayName, url, success));
    done.Complete(*played);
}

void LoadAudioUrl::Success(HttpFromConfig& config) {
    PlayClip(config.Audio);
}

void LoadAudioUrl::PlayClip(std::shared_ptr<Engine::AudioClip> clip) {
    Engine::AudioSource* source = AudioSource.Get();
    // Without a source or a clip, whatever is playing goes on undisturbed.
    if (!source || !clip) return;
    source->SetClip(std::move(clip));
    source->Play();
}

void LoadAudioUrl::StopClip() {
    if (Engine::AudioSource* source = AudioSource.Get()) source->Stop();
}

void LoadAudioUrl::OnCloned(const Engine::CloneMap& map) {
    AudioSource = map.Remap(AudioSource);
}
