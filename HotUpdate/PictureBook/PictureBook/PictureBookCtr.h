#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/PictureBook/PictureBook/PictureBookConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
class VideoPlayer;
}  // namespace Engine

class AudioDataManager;
class HttpFromConfig;
class LoadVideoUrl;
class RasterManager;

// The picture book: the child picks a story; its narration plays while timed events show and hide the objects of
// its page and may pause it; the story can be watched as a video instead, with the raster layer in front. When the
// narration or the video ends, the scene opens again on the chooser.
class PictureBookCtr : public Engine::Component {
public:
    static constexpr const char* kAudioFolder = "/AudioPlayer/PictureBook/";
    static constexpr const char* kVideoFolder = "/VideoPlayer/PictureBook/";
    static constexpr const char* kRecordName = "绘本故事音频\n";
    static constexpr const char* kAudioLost = "非常抱歉，绘本故事音频走丢了\n请点击按钮重试！";

    Engine::Handle<Engine::GameObject> MainPanel, ChoosePanel, AudioPlayer, VideoPlayer;
    Engine::Handle<Engine::AudioSource> BookSource;
    // The story pages, each named after its story.
    Engine::Handle<Engine::GameObject> AudioChoose;
    Engine::Handle<::LoadVideoUrl> LoadVideoUrl;
    Engine::Handle<RasterManager> Raster;

    static std::string NarrationUrl(const std::string& story);
    static std::string VideoUrl(const std::string& story);

    void Start() override;
    void Update() override;

    // A chooser button: the story named like `mp3`.
    void LoadChooseAudioCilp(Engine::GameObject* mp3);
    void Success(HttpFromConfig& record);
    void Fail(HttpFromConfig& record);
    void AudioSuccess(std::shared_ptr<Engine::AudioClip> clip);
    std::vector<float> GetTimeClip() const;
    void ProcessingEvent(float timer);
    const PictureBookConfig::TimeClip* GetConfig(float timer) const;
    void AudioPause();
    void AudioUnPause();
    void ButtonVideo();
    void OnLoopPointReached(Engine::VideoPlayer& source);
    void ButtonAudio();
    void LoadScene();

    const std::string& ChooseName() const { return _chooseName; }
    const std::vector<float>& PendingTimes() const { return _timers; }
    float BookTime() const { return _bookTime; }

private:
    std::string _url;
    std::string _chooseName;
    std::vector<float> _timers;
    std::vector<PictureBookConfig::TimeClip> _timeClipConfigs;
    AudioDataManager* _manager = nullptr;
    float _bookTime = 0.0f;
    // The video's end is heard once, however often the video is opened.
    bool _endSubscribed = false;
};
