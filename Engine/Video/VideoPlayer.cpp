#include "Engine/Video/VideoPlayer.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Hex.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Video/VideoStream.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {
namespace {

// The scheme of `url` ("http" for "http://..."), or empty for a plain path.
std::string_view SchemeOf(std::string_view url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    for (size_t i = 1; i < url.size(); ++i) {
        const char c = url[i];
        if (c == ':') return url.substr(0, i);
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    }
    return {};
}

}  // namespace

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      Looping(other.Looping),
      PlayOnAwake(other.PlayOnAwake),
      PlayAudio(other.PlayAudio),
      WaitForFrames(other.WaitForFrames),
      TargetImage(other.TargetImage),
      TargetAudio(other.TargetAudio),
      _url(other._url) {}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    CloseStream();
}

bool VideoPlayer::LocalPathOf(std::string_view url, std::string* path, std::string* error) {
    auto refuse = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string_view scheme = SchemeOf(url);
    std::string lower(scheme);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.empty()) {
        if (url.empty()) return refuse("the video URL is empty");
        if (path) *path = std::string(url);
        return true;
    }
    if (lower != "file") {
        return refuse("video URL refused: only local files play here (not " + lower +
                      "); remote media is downloaded first");
    }
    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return refuse("malformed file URL: " + std::string(url));
    rest.remove_prefix(2);
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return refuse("malformed file URL: " + std::string(url));
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return refuse("file URL on another host refused: " + std::string(url));
    rest.remove_prefix(slash);
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string decoded;
    if (!PercentDecode(rest, decoded)) return refuse("malformed file URL: " + std::string(url));
    if (path) *path = std::move(decoded);
    return true;
}

void VideoPlayer::SetUrl(std::string url) {
    SetUrl(std::move(url), nullptr);
}

void VideoPlayer::SetUrl(std::string url, std::shared_ptr<GrowingFile> growing) {
    if (url == _url && growing == _growing) return;
    Stop();
    _url = std::move(url);
    _growing = std::move(growing);
    if (PlayOnAwake && IsActiveAndEnabled() && !_url.empty()) Play();
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<Texture2D> texture) {
    _texture = std::move(texture);
    if (_texture && _prepared && (_texture->Width() != _info.Width || _texture->Height() != _info.Height)) {
        _texture->Resize(_info.Width, _info.Height);
    }
    if (RawImage* image = ImageTarget()) image->SetTexture(_texture);
}

RawImage* VideoPlayer::ImageTarget() const {
    if (TargetImage.IsSet()) return TargetImage.Get();
    GameObject* go = GetGameObject();
    return go ? go->GetComponent<RawImage>() : nullptr;
}

AudioSource* VideoPlayer::AudioTarget() const {
    if (TargetAudio.IsSet()) return TargetAudio.Get();
    GameObject* go = GetGameObject();
    return go ? go->GetComponent<AudioSource>() : nullptr;
}

void VideoPlayer::Prepare() {
    if (_stream) return;
    if (_url.empty()) {
        Stop();
        return;
    }
    std::string path;
    std::string error;
    if (!LocalPathOf(_url, &path, &error)) {
        // Reported from Update like every other outcome, so a caller can attach its handler after asking.
        _pendingErrors.push_back(std::move(error));
        return;
    }
    VideoStream::Settings settings;
    settings.Path = std::move(path);
    settings.Growing = _growing;
    settings.Name = Name();
    settings.DecodeAudio = PlayAudio && AudioTarget() != nullptr;
    settings.MaxAudioSamples = kMaxAudioSamples;
    _stream = std::make_unique<VideoStream>(std::move(settings));
}

void VideoPlayer::Play() {
    if (!_prepared) {
        _playWhenPrepared = true;
        Prepare();
        return;
    }
    if (_playing) return;
    if (!Looping && _info.DurationUs > 0 && _timeUs >= _info.DurationUs) Seek(0.0);
    BeginPlayback();
}

void VideoPlayer::BeginPlayback() {
    _playing = true;
    _startedPending = true;
    SyncAudio(true);
}

void VideoPlayer::Pause() {
    _playWhenPrepared = false;
    if (!_playing) return;
    _playing = false;
    SyncAudio(false);
}

void VideoPlayer::Stop() {
    if (AudioSource* source = AudioTarget(); source && _audio && source->Clip() == _audio) source->SetClip(nullptr);
    CloseStream();
    _info = VideoInfo();
    _audio.reset();
    _pendingErrors.clear();
    _prepared = false;
    _playing = false;
    _playWhenPrepared = false;
    _startedPending = false;
    _timeUs = 0;
    _frameUs = -1;
    _seekOnPrepareUs = -1;
}

void VideoPlayer::Seek(double seconds) {
    int64_t us = std::isfinite(seconds) ? std::llround(std::max(0.0, seconds) * 1e6) : 0;
    if (!_prepared) {
        _seekOnPrepareUs = us;
        return;
    }
    if (_info.DurationUs > 0) us = std::min(us, _info.DurationUs);
    _timeUs = us;
    _stream->Seek(us);
    if (AudioSource* source = AudioTarget(); source && _audio && source->Clip() == _audio) {
        source->SetTime(static_cast<float>(Time()));
    }
}

void VideoPlayer::CloseStream() {
    _stream.reset();
}

void VideoPlayer::SyncAudio(bool play) {
    AudioSource* source = AudioTarget();
    if (!source || !_audio || source->Clip() != _audio) return;
    if (!play) {
        source->Pause();
        return;
    }
    source->SetTime(static_cast<float>(Time()));
    if (!source->IsPlaying() && Time() < _audio->Length()) source->Play();
}

void VideoPlayer::PresentDue() {
    if (!_stream || !_texture) return;
    if (!_stream->TakeDue(_timeUs, WaitForFrames, _frame)) return;
    const size_t bytes = static_cast<size_t>(_texture->Width()) * static_cast<size_t>(_texture->Height()) * 4;
    if (_frame.Rgba.size() != bytes) return;
    _frameUs = _frame.PtsUs;
    _texture->SetPixelData(std::move(_frame.Rgba));
    _frame.Rgba = {};
}

void VideoPlayer::OnStreamReady() {
    _info = _stream->Info();
    _prepared = true;
    _audio = _stream->Audio();
    if (!_stream->AudioProblem().empty()) {
        Log::Warning("VideoPlayer on " + Name() + ": playing without sound: " + _stream->AudioProblem());
    }
    if (!_texture) {
        _texture = Texture2D::Create(_info.Width, _info.Height, "Video " + Name());
    } else if (_texture->Width() != _info.Width || _texture->Height() != _info.Height) {
        _texture->Resize(_info.Width, _info.Height);
    }
    if (RawImage* image = ImageTarget()) image->SetTexture(_texture);
    if (AudioSource* source = AudioTarget(); source && _audio) {
        source->Stop();
        source->SetLoop(false);
        source->SetClip(_audio);
    }
    _timeUs = 0;
    if (_seekOnPrepareUs > 0) {
        _timeUs = _info.DurationUs > 0 ? std::min(_seekOnPrepareUs, _info.DurationUs) : _seekOnPrepareUs;
        _stream->Seek(_timeUs);
    }
    _seekOnPrepareUs = -1;
    PresentDue();

    Prepared.Invoke(*this);
    // The handler may have paused, stopped or pointed the player elsewhere.
    if (_stream && _prepared && _playWhenPrepared && !_playing) BeginPlayback();
    _playWhenPrepared = false;
}

void VideoPlayer::ReachEnd() {
    if (Looping) {
        _timeUs = 0;
        _stream->Seek(0);
        if (AudioSource* source = AudioTarget(); source && _audio && source->Clip() == _audio) {
            source->SetTime(0.0f);
            if (!source->IsPlaying()) source->Play();
        }
    } else {
        _playing = false;
        _timeUs = _info.DurationUs;
        if (AudioSource* source = AudioTarget(); source && _audio && source->Clip() == _audio) source->Stop();
    }
    LoopPointReached.Invoke(*this);
}

void VideoPlayer::Fail(std::string message) {
    Stop();
    Log::Warning("VideoPlayer on " + Name() + ": " + message);
    ErrorReceived.Invoke(*this, message);
}

void VideoPlayer::Update() {
    if (!_pendingErrors.empty()) {
        std::vector<std::string> errors;
        errors.swap(_pendingErrors);
        for (const std::string& e : errors) {
            Log::Warning("VideoPlayer on " + Name() + ": " + e);
            ErrorReceived.Invoke(*this, e);
        }
    }
    if (!_stream) return;
    if (!_prepared) {
        const VideoStream::State state = _stream->GetState();
        if (state == VideoStream::State::Failed) return Fail(_stream->Error());
        // Playback starts counting from the frame after the one it was prepared in.
        if (state == VideoStream::State::Ready) OnStreamReady();
        return;
    }
    if (_playing) {
        Runtime* rt = Runtime::Current();
        _timeUs += rt ? rt->GetClock().frameGameDeltaUs : 0;
    }
    PresentDue();
    if (_stream->GetState() == VideoStream::State::Failed) return Fail(_stream->Error());
    if (_startedPending) {
        _startedPending = false;
        Started.Invoke(*this);
        if (!_stream || !_prepared) return;
    }
    if (_playing && _stream->AtEnd() && (_info.DurationUs <= 0 || _timeUs >= _info.DurationUs)) ReachEnd();
}

void VideoPlayer::OnCloned(const CloneMap& map) {
    TargetImage = map.Remap(TargetImage);
    TargetAudio = map.Remap(TargetAudio);
}

void VideoPlayer::OnEnable() {
    if (PlayOnAwake && !_url.empty()) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnDestroy() {
    Stop();
}

}  // namespace Engine
