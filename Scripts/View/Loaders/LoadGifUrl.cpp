/*
 * Loads a GIF by URL and plays it through a player component on the success object, switching the
 * loading, success and failure objects as it goes. LoadGif attaches the player and starts
 * LoadRoutine, which tries the cached file first and the URL if that file is damaged. The request
 * callbacks do the visible work through GifSuccess and GifFail, after checking that their load is
 * still the latest, and leave their findings in a shared Outcome that the routine reads once the
 * request ends. OnDisable and AttachPlayer manage the player's life between loads.
 */
#include "Scripts/View/Loaders/LoadGifUrl.h"

#include "Engine/Assets/GifDecoder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Image.h"
#include "Scripts/Config/DownloadFileType.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/WebRequestTasks.h"
#include "Scripts/View/Loaders/LoaderSupport.h"

#include <memory>
#include <utility>

namespace {

// What the request callbacks found; shared with them, as a request still out when the engine stops outlives the
// routine's frame.
struct Outcome {
    // Also stays false when a newer load took over, so false alone does not mean failure.
    bool Shown = false;
    // The cached copy could not be read or decoded; Why says how.
    bool Damaged = false;
    std::string Why;
};

}  // namespace

Engine::Completion<bool> LoadGifUrl::LoadGif(const std::string& name, const std::string& url, float speed,
                                             bool isDestroy) {
    Engine::Completion<bool> done;
    _gifName = name;
    _gifUrl = url;
    // Kept for OnDisable, which decides by the latest load's wish whether the player goes.
    _isDestroy = isDestroy;
    // Even a refused load is the latest one: an animation still on its way belongs to a URL the screen left.
    const uint64_t load = _loads.Next();
    if (url.empty()) {
        OtherTool::TipWarning("Gif检测\n" + name + "下载地址为空！");
        done.Complete(false);
        return done;
    }
    // The player is attached before the request starts, because GifSuccess only uses the one in
    // _player and adds none. It is null when there is no success object; the load then runs all
    // the same.
    if (Engine::GifPlayer* player = AttachPlayer()) player->SetSpeed(speed);
    LoaderSupport::SetShown(LoadObj, true);

    const auto [cached, savePath] = LoaderSupport::FindCached(url, DownloadFileType::TEXTUREFILE);
    if (!LoaderSupport::Spawn(LoadRoutine(Engine::Handle<LoadGifUrl>(this), load, name, url, savePath, cached, done))) {
        // The routine did not start, so the completion has to be closed here.
        done.Complete(false);
    }
    return done;
}

Engine::Routine LoadGifUrl::LoadRoutine(Engine::Handle<LoadGifUrl> self, uint64_t load, std::string name,
                                        std::string url, std::string savePath, bool cached,
                                        Engine::Completion<bool> done) {
    auto outcome = std::make_shared<Outcome>();
    const std::string displayName = name + "\n";

    if (cached) {
        auto local = std::make_shared<HttpFromConfig>(
            displayName, OtherTool::GetPlatSavePath(savePath),
            [self, load, outcome](HttpFromConfig& c) {
                LoadGifUrl* loader = self.Get();
                // Leaves both flags false: the file was never decoded, so it must not be taken for
                // damaged.
                if (!loader || !loader->IsLatest(load)) return;
                outcome->Shown = loader->GifSuccess(c, &outcome->Why);
                outcome->Damaged = !outcome->Shown;
            },
            [outcome](HttpFromConfig& c) {
                // Recorded without asking whether the load is the latest, since an unreadable file
                // is bad for later loads as well.
                outcome->Damaged = true;
                outcome->Why = c.Log;
            });
        co_await WebRequestTasks::GetTextureGif(local);
        // Reached with Shown true after a success, or with Shown false when the load was
        // overtaken. In both cases the file stays and nothing is downloaded.
        if (!outcome->Damaged) {
            done.Complete(outcome->Shown);
            co_return;
        }
        // Dropped before the check below, so the next load of this URL does not meet the same
        // file, even if this load has been overtaken.
        LoaderSupport::DropDamaged("Gif", savePath, outcome->Why);
        LoadGifUrl* loader = self.Get();
        if (!loader || !loader->IsLatest(load)) {
            done.Complete(false);
            co_return;
        }
    }

    // An empty save path means no cache file is written; the request below still shows the GIF.
    if (!savePath.empty()) BackendHttp::DownFileDate(std::make_shared<HttpFromConfig>(name, url, savePath));
    auto remote = std::make_shared<HttpFromConfig>(
        displayName, url,
        [self, load, outcome](HttpFromConfig& c) {
            LoadGifUrl* loader = self.Get();
            if (!loader || !loader->IsLatest(load)) return;
            std::string error;
            // A download that arrives but does not decode is treated like a failed request: it is
            // logged and GifFail shows the failure object. The cached attempt does not do this, as
            // it still has the URL to fall back on.
            outcome->Shown = loader->GifSuccess(c, &error);
            if (outcome->Shown) return;
            Engine::Log::Error(c.Name + "请求失败:not a GIF: " + error);
            loader->GifFail(c);
        },
        [self, load](HttpFromConfig& c) {
            LoadGifUrl* loader = self.Get();
            if (loader && loader->IsLatest(load)) loader->GifFail(c);
        });
    co_await WebRequestTasks::GetTextureGif(remote);
    // Shown is still false here unless the remote callback set it, because a cached attempt that
    // succeeded has already returned.
    done.Complete(outcome->Shown);
}

bool LoadGifUrl::GifSuccess(HttpFromConfig& config, std::string* error) {
    // Opening comes before any object is switched, so a false return leaves the screen as it was
    // and the caller chooses what to show.
    std::string why;
    // Streamed: a full-screen GIF decoded whole would hold every frame's canvas at once.
    auto animation = Engine::GifDecoder::Open(config.Byte, _gifName, &why);
    if (!animation) {
        if (error) *error = why;
        return false;
    }
    LoaderSupport::SetShown(LoadObj, false);
    LoaderSupport::SetShown(SuccessObj, true);
    Engine::GameObject* success = SuccessObj.Get();
    if (auto* image = success ? success->GetComponent<Engine::Image>() : nullptr) image->SetPreserveAspect(true);
    // No player: the loader was hidden with removal on while the GIF was on its way; the next showing loads again.
    if (Engine::GifPlayer* player = _player.Get()) player->Play(std::move(animation));
    return true;
}

void LoadGifUrl::GifFail(HttpFromConfig&) {
    LoaderSupport::SetShown(LoadObj, false);
    LoaderSupport::SetShown(FailObj, true);
}

void LoadGifUrl::ResetLoadGif() {
    // LoadGif does not touch the failure object, so it is hidden here before the retry.
    LoaderSupport::SetShown(FailObj, false);
    // Copies, because LoadGif takes its strings by reference and writes these same members.
    const std::string name = _gifName;
    const std::string url = _gifUrl;
    LoadGif(name, url, 1.0f, true);
}

void LoadGifUrl::OnDisable() {
    Engine::GifPlayer* player = _player.Get();
    if (!_isDestroy || !player) return;
    // _player is emptied at once, so a load finishing after this finds no player; _removed
    // remembers the dying one for AttachPlayer to skip.
    _player.Reset();
    _removed = player;
    // Deferred: this runs while the object's components are being walked.
    Engine::Destroy(player);
}

// Reuses the recorded player if it still sits on the success object, then another player found
// there, and adds one only as a last resort.
Engine::GifPlayer* LoadGifUrl::AttachPlayer() {
    Engine::GameObject* target = SuccessObj.Get();
    if (!target) {
        // Cleared so that Player() does not go on returning a player from an earlier success
        // object.
        _player.Reset();
        return nullptr;
    }
    Engine::GifPlayer* player = _player.Get();
    // SuccessObj is public and may have been pointed at another object since the last load, hence
    // the owner check.
    if (player && player->GetGameObject() == target) return player;
    player = nullptr;
    for (Engine::GifPlayer* candidate : target->GetComponents<Engine::GifPlayer>()) {
        // Hiding and reloading within one frame still finds the player being destroyed among the
        // components. With none removed, the handle gives null and the first candidate is taken.
        if (candidate != _removed.Get()) {
            player = candidate;
            break;
        }
    }
    if (!player) player = target->AddComponent<Engine::GifPlayer>();
    _player = player;
    return player;
}

void LoadGifUrl::OnCloned(const Engine::CloneMap& map) {
    SuccessObj = map.Remap(SuccessObj);
    FailObj = map.Remap(FailObj);
    LoadObj = map.Remap(LoadObj);
    // The player handles are remapped too, as GifSuccess and AttachPlayer go by them: a copy still
    // holding the original's player would play its GIF there.
    _player = map.Remap(_player);
    _removed = map.Remap(_removed);
}
