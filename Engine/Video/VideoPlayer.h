#pragma once

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/RawImage.h"
#include "Engine/Video/VideoDecoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip;
class GrowingFile;
class VideoStream;

// Plays a local MP4 into an RGBA texture that a RawImage shows.
//
// Url is a file path or a "file://" URL; anything else (http, https, other schemes) is refused with an error
// event: remote media is downloaded by the caller, which may hand over the file while it is still being written
// (SetUrl with a GrowingFile). Prepare() opens the file on a worker thread; the events
// fire on the main loop, in this component's Update: Prepared (the first frame is already in TargetTexture()),
// Started (playback began), LoopPointReached (the end was reached; with Looping it starts over), ErrorReceived
// (the file could not be opened, or stopped decoding). Play() on a player that is not prepared prepares it and
// starts once prepared. Video time follows game time: it stands still while paused or while the time scale is 0.
// Disabling the component stops it (Stop closes the file and joins the worker; the next Play prepares again).
//
// The sound track, when the file has one and an AudioSource sits on the same object (or in TargetAudio), is
// decoded whole into a clip at Prepare and played by that source in step with Play, Pause, Seek and Stop; from a
// file still being written it is decoded as it arrives into a clip of the track's length that is silent where it
// has not arrived yet. A track longer than kMaxAudioSamples is left out (with a warning) and the video plays silent.
class VideoPlayer : public Component {
public:
    // Interleaved samples: about 6 minutes of 44.1 kHz stereo, 128 MB of floats.
    static constexpr int64_t kMaxAudioSamples = 32LL * 1024 * 1024;

    VideoPlayer();
    // A copy (Instantiate) takes the settings and the URL, never the open file or the texture.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    const std::string& Url() const { return _url; }
    // A different URL stops the player and closes the old file.
    void SetUrl(std::string url);
    // Url is a file a download is still writing: Prepare reads it as it grows (bounded waits; a failed or stalled
    // download is an error event) and the player starts once the first frame is in.
    void SetUrl(std::string url, std::shared_ptr<GrowingFile> growing);

    // Opens Url on a worker thread. Does nothing when already prepared or preparing; with an empty Url it only
    // lets go of the file (no event).
    void Prepare();
    void Play();
    void Pause();
    // Closes the file, time back to 0; TargetTexture() keeps the last frame.
    void Stop();
    // Clamped to 0..Length(). Before the player is prepared it sets where playback begins.
    void Seek(double seconds);

    double Time() const { return static_cast<double>(_timeUs) * 1e-6; }
    double Length() const { return static_cast<double>(_info.DurationUs) * 1e-6; }
    bool IsPlaying() const { return _playing; }
    bool IsPrepared() const { return _prepared; }
    int Width() const { return _info.Width; }
    int Height() const { return _info.Height; }
    double FrameRate() const { return _info.FrameRate; }
    // The time of the frame in the texture; negative before the first.
    double FrameTime() const { return static_cast<double>(_frameUs) * 1e-6; }

    // Where frames go: made at Prepare (video size) unless one was given; a given one is resized to the video.
    const std::shared_ptr<Texture2D>& TargetTexture() const { return _texture; }
    void SetTargetTexture(std::shared_ptr<Texture2D> texture);
    // The decoded sound track (null when none).
    const std::shared_ptr<AudioClip>& AudioTrack() const { return _audio; }

    bool Looping = false;
    // Play as soon as the component is enabled and whenever Url changes while it is.
    bool PlayOnAwake = false;
    // Decode and play the sound track.
    bool PlayAudio = true;
    // The main loop waits for each frame that is due instead of showing the last one ready: every step then
    // shows exactly the frame for its time however fast the worker runs (tests, frame capture). Not for the app:
    // a slow decode would stall the frame.
    bool WaitForFrames = false;
    // The raw image that shows TargetTexture(); unset, the RawImage on the same object (if any).
    Handle<RawImage> TargetImage;
    // The source that plays the sound; unset, the AudioSource on the same object (if any).
    Handle<AudioSource> TargetAudio;

    Event<VideoPlayer&> Prepared;
    Event<VideoPlayer&> Started;
    Event<VideoPlayer&> LoopPointReached;
    Event<VideoPlayer&, const std::string&> ErrorReceived;

    // The file path a URL names: plain paths as they are, "file://" URLs decoded (host empty or "localhost").
    // False and a reason for every other scheme and for malformed file URLs.
    static bool LocalPathOf(std::string_view url, std::string* path, std::string* error);

    void OnCloned(const CloneMap& map) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CloseStream();
    void OnStreamReady();
    void PresentDue();
    void BeginPlayback();
    void ReachEnd();
    void Fail(std::string message);
    RawImage* ImageTarget() const;
    AudioSource* AudioTarget() const;
    void SyncAudio(bool play);

    std::string _url;
    std::shared_ptr<GrowingFile> _growing;
    std::unique_ptr<VideoStream> _stream;
    VideoInfo _info;
    std::shared_ptr<Texture2D> _texture;
    std::shared_ptr<AudioClip> _audio;
    VideoFrame _frame;  // the buffer TakeDue fills, moved into the texture
    std::vector<std::string> _pendingErrors;
    bool _prepared = false;
    bool _playing = false;
    bool _playWhenPrepared = false;
    bool _startedPending = false;
    int64_t _timeUs = 0;
    int64_t _frameUs = -1;
    int64_t _seekOnPrepareUs = -1;
};

}  // namespace Engine
