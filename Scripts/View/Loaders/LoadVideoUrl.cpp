#include "Scripts/View/Loaders/LoadVideoUrl.h"

#include "Engine/Core/GrowingFile.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/RawImage.h"
#include "Scripts/Config/DownloadFileType.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/View/Loaders/LoaderSupport.h"

#include <sodium.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace {

// The cache file of a URL whose last segment is no usable file name (a long signed query, a trailing "/"): named
// after a hash of the whole URL, so each such URL has a file of its own in the video folder.
std::string HashedVideoPath(const std::string& url) {
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(url.data()), url.size(), nullptr,
                       0);
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return PathStatic::PersistentDataPath::VIDEOFILE() + "/" + hex + ".mp4";
}

}  // namespace

void LoadVideoUrl::VideoLoading(const std::string& name, const std::string& url) {
    _videoUrl = url;
    _videoName = name;
    const uint64_t load = _loads.Next();
    _download = Download::None;
    _heldError.clear();
    if (url.empty()) {
        OtherTool::TipWarning("视频检测\n" + name + "下载地址为空！");
        return;
    }
    LoaderSupport::SetShown(VideoFail, false);
    LoaderSupport::SetShown(VideoLoad, true);
    LoaderSupport::SetShown(VideoPlay, false);
    LoaderSupport::SetShown(VideoPause, false);
    // The picture stays hidden until the new video is prepared.
    if (auto* picture = GetComponent<Engine::RawImage>()) picture->SetEnabled(false);

    Engine::VideoPlayer* player = VideoPlayer.Get();
    Listen(player);
    _isLocal = false;
    // Every load starts the player over, also on the file it already has, so a prepared or error event always
    // follows; and nothing of the previous video plays while this one downloads.
    if (player) player->SetUrl(std::string());

    auto [cached, savePath] = LoaderSupport::FindCached(url, DownloadFileType::VIDEOFILE);
    if (savePath.empty()) {
        savePath = HashedVideoPath(url);
        std::error_code ec;
        cached = std::filesystem::is_regular_file(savePath, ec);
    }
    if (cached) {
        PlayFile(savePath);
        return;
    }
    // The download streams into the cache file while the player reads what has arrived, so the video starts once
    // its header and first frames are in. A failed download is told by the download's own message; what the
    // player says meanwhile waits for the download's end (see ErrorReceived).
    auto growing = std::make_shared<Engine::GrowingFile>();
    _download = Download::Running;
    _heldError.clear();
    const Engine::Handle<LoadVideoUrl> self(this);
    auto config = std::make_shared<HttpFromConfig>(
        name, url, savePath,
        [self, load, path = savePath](HttpFromConfig&) {
            LoadVideoUrl* loader = self.Get();
            if (!loader || !loader->_loads.IsLatest(load)) return;
            loader->_download = Download::Done;
            loader->_isLocal = true;
            // The whole file came and still did not play: it is damaged, and the retry fetches it again.
            if (!loader->_heldError.empty()) {
                BackendHttp::DeleteCacheFile(path);
                loader->ShowError(std::exchange(loader->_heldError, std::string()));
            }
        },
        [self, load](HttpFromConfig& c) {
            LoadVideoUrl* loader = self.Get();
            if (!loader || !loader->_loads.IsLatest(load)) return;
            loader->_download = Download::Failed;
            loader->_heldError.clear();
            // What the player got of the file does not play on under the fail object.
            if (Engine::VideoPlayer* p = loader->VideoPlayer.Get()) p->SetUrl(std::string());
            if (auto* picture = loader->GetComponent<Engine::RawImage>()) picture->SetEnabled(false);
            loader->ShowError(c.Log);
        });
    BackendHttp::DownFileDate(std::move(config), growing);
    if (player) {
        player->SetUrl(savePath, std::move(growing));
        player->Prepare();
    }
}

void LoadVideoUrl::PlayFile(const std::string& path) {
    Engine::VideoPlayer* player = VideoPlayer.Get();
    if (!player) return;
    _isLocal = true;
    player->SetUrl(path);
    // A player set to play on enable has started preparing already; this covers one that is not.
    player->Prepare();
}

void LoadVideoUrl::ResterLoading() {
    const std::string name = _videoName;
    const std::string url = _videoUrl;
    VideoLoading(name, url);
}

void LoadVideoUrl::ButtonVideoPlay() {
    if (Engine::VideoPlayer* player = VideoPlayer.Get()) player->Play();
    LoaderSupport::SetShown(VideoPlay, false);
}

void LoadVideoUrl::ButtonVideoPause() {
    if (Engine::VideoPlayer* player = VideoPlayer.Get()) player->Pause();
    LoaderSupport::SetShown(VideoPlay, true);
}

void LoadVideoUrl::VideoRelease() {
    _loads.Next();
    _download = Download::None;
    _heldError.clear();
    Engine::VideoPlayer* player = VideoPlayer.Get();
    if (!player) return;
    player->Stop();
    player->SetUrl(std::string());
    player->Prepare();
    player->SetTargetTexture(nullptr);
}

void LoadVideoUrl::PrepareCompleted(Engine::VideoPlayer&) {
    LoaderSupport::SetShown(VideoLoad, false);
    if (auto* picture = GetComponent<Engine::RawImage>()) picture->SetEnabled(true);
    if (IsPlaying) {
        ButtonVideoPlay();
    } else {
        ButtonVideoPause();
    }
}

void LoadVideoUrl::ErrorReceived(Engine::VideoPlayer& player, const std::string& message) {
    // While the video downloads, the player's error is most likely the download's: that one is told when the
    // download ends, once (a failed download has been told already).
    if (_download == Download::Running) {
        if (_heldError.empty()) _heldError = message;
        return;
    }
    if (_download == Download::Failed) return;
    if (_isLocal) {
        // The cached copy is damaged: without it the retry downloads the video again.
        std::string path;
        if (Engine::VideoPlayer::LocalPathOf(player.Url(), &path, nullptr)) BackendHttp::DeleteCacheFile(path);
    }
    ShowError(message);
}

void LoadVideoUrl::ShowError(const std::string& message) {
    LoaderSupport::SetShown(VideoLoad, false);
    LoaderSupport::SetShown(VideoFail, true);
    const std::string text = Name() + "视频加载失败！\n" + message;
    Engine::Log::Error(text);
    OtherTool::TipWarning(text);
}

void LoadVideoUrl::Listen(Engine::VideoPlayer* player) {
    if (!player || _listened == player) return;
    if (Engine::VideoPlayer* old = _listened.Get()) {
        old->Prepared.Remove(_preparedId);
        old->ErrorReceived.Remove(_errorId);
    }
    const Engine::Handle<LoadVideoUrl> self(this);
    _preparedId = player->Prepared.Add([self](Engine::VideoPlayer& p) {
        if (LoadVideoUrl* loader = self.Get()) loader->PrepareCompleted(p);
    });
    _errorId = player->ErrorReceived.Add([self](Engine::VideoPlayer& p, const std::string& message) {
        if (LoadVideoUrl* loader = self.Get()) loader->ErrorReceived(p, message);
    });
    _listened = player;
}

void LoadVideoUrl::OnDestroy() {
    if (Engine::VideoPlayer* player = _listened.Get()) {
        player->Prepared.Remove(_preparedId);
        player->ErrorReceived.Remove(_errorId);
    }
    _listened.Reset();
}

void LoadVideoUrl::OnCloned(const Engine::CloneMap& map) {
    VideoPlayer = map.Remap(VideoPlayer);
    VideoFail = map.Remap(VideoFail);
    VideoLoad = map.Remap(VideoLoad);
    VideoPlay = map.Remap(VideoPlay);
    VideoPause = map.Remap(VideoPause);
    // The original's event handlers stay on the original's player; the copy listens to its own at its first load.
    _listened.Reset();
}
