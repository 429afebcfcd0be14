#pragma once

#include "Engine/Assets/GifPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/View/Loaders/LoadSequence.h"

#include <cstdint>
#include <string>

// Plays a remote animated GIF on SuccessObj's image through a GIF player that the loader adds there. The bytes
// come from the picture file cache, else from the URL while a background download writes the cache file; a cached
// file that does not decode is deleted and downloaded again. While it loads LoadObj shows; a failed request shows
// FailObj, whose retry button calls ResetLoadGif.
//
// Only the latest load of the component may show its result, and only while the component lives. With removal on
// (the default), hiding the loader destroys its player and the animation with it: every showing loads again.
class LoadGifUrl : public Engine::Component {
public:
    // Carries the image the frames go to; gets the player.
    Engine::Handle<Engine::GameObject> SuccessObj;
    Engine::Handle<Engine::GameObject> FailObj;
    Engine::Handle<Engine::GameObject> LoadObj;

    // `name` is for toasts and log lines only. `speed` multiplies the file's own frame timing (the shell plays its
    // GIFs at 0.5). `isDestroy`: remove the player when the loader is disabled. Completes when the request has
    // ended: true when this load's animation went to the player.
    Engine::Completion<bool> LoadGif(const std::string& name, const std::string& url, float speed, bool isDestroy);

    // Shows SuccessObj and plays config.Byte. False, with nothing shown or hidden, when the bytes are no GIF that
    // decodes; the reason goes to *error.
    bool GifSuccess(HttpFromConfig& config, std::string* error = nullptr);
    void GifFail(HttpFromConfig& config);
    // The retry button: loads the latest name and URL again, at speed 1 and with removal on whatever the first
    // load asked.
    void ResetLoadGif();

    const std::string& GifUrl() const { return _gifUrl; }
    const std::string& GifName() const { return _gifName; }
    // The player of the latest load; null before the first load and after the loader was hidden with removal on.
    Engine::GifPlayer* Player() const { return _player.Get(); }

    void OnDisable() override;

    // A copy made with its tree points at the copied objects, not the original's.
    void OnCloned(const Engine::CloneMap& map) override;

private:
    static Engine::Routine LoadRoutine(Engine::Handle<LoadGifUrl> self, uint64_t load, std::string name,
                                       std::string url, std::string savePath, bool cached,
                                       Engine::Completion<bool> done);
    bool IsLatest(uint64_t load) const { return _loads.IsLatest(load); }
    // The player on SuccessObj, added when it has none.
    Engine::GifPlayer* AttachPlayer();

    std::string _gifUrl;
    std::string _gifName;
    bool _isDestroy = true;
    Engine::Handle<Engine::GifPlayer> _player;
    // A removed player lingers until the end of the frame; a load in that frame must add a new one, not reuse it.
    Engine::Handle<Engine::GifPlayer> _removed;
    LoadSequence _loads;
};
