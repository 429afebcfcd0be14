#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Video/VideoPlayer.h"
#include "Scripts/View/Loaders/LoadSequence.h"

#include <string>

// Plays a remote video in VideoPlayer, whose picture shows on the raw image of this component's object. The video
// plays from the video file cache; a video not cached yet plays while it downloads there. While it loads VideoLoad
// shows and the picture is hidden; once prepared the video starts (IsPlaying) or waits paused with the play button
// VideoPlay shown. A download or a file that fails to play shows VideoFail, whose retry button calls
// ResterLoading, and a cached file that fails to play is deleted, so the retry downloads it again.
//
// Only the latest load of the component may start the player, and only while the component lives.
class LoadVideoUrl : public Engine::Component {
public:
    Engine::Handle<Engine::VideoPlayer> VideoPlayer;
    Engine::Handle<Engine::GameObject> VideoFail;
    Engine::Handle<Engine::GameObject> VideoLoad;
    Engine::Handle<Engine::GameObject> VideoPlay;
    // Hidden at each load.
    Engine::Handle<Engine::GameObject> VideoPause;
    // Whether a prepared video starts at once (true) or waits paused with the play button shown (false).
    bool IsPlaying = false;

    // `name` is for toasts and log lines only.
    void VideoLoading(const std::string& name, const std::string& url);
    // The retry button: loads the latest name and URL again.
    void ResterLoading();
    // The play button, and the prepared handler: plays and hides the play button.
    void ButtonVideoPlay();
    // The pause button (and the screens' back buttons): pauses and shows the play button.
    void ButtonVideoPause();
    // Stops the player, lets go of its file and its texture; a download still on its way no longer starts it.
    void VideoRelease();

    // The player's event handlers, attached at the first load.
    void PrepareCompleted(Engine::VideoPlayer& player);
    void ErrorReceived(Engine::VideoPlayer& player, const std::string& message);

    const std::string& VideoUrl() const { return _videoUrl; }
    const std::string& VideoName() const { return _videoName; }
    // Whether the current load plays the cached file.
    bool IsLocal() const { return _isLocal; }

    void OnDestroy() override;

    // A copy made with its tree points at the copied objects, not the original's.
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Listen(Engine::VideoPlayer* player);
    void PlayFile(const std::string& path);
    // The fail object and the error toast, for a video that could not be had or played.
    void ShowError(const std::string& message);

    enum class Download { None, Running, Done, Failed };

    std::string _videoUrl;
    std::string _videoName;
    bool _isLocal = false;
    // The current load's download, and the player's error held back while it runs.
    Download _download = Download::None;
    std::string _heldError;
    // The player the handlers are attached to, and their ids there.
    Engine::Handle<Engine::VideoPlayer> _listened;
    int _preparedId = 0;
    int _errorId = 0;
    LoadSequence _loads;
};
