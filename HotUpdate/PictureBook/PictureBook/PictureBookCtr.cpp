/*
 * Plays a chosen story and fires its page's events as the narration passes them. A choice goes
 * from LoadChooseAudioCilp, through the cache or a web request, into AudioSuccess, which copies
 * the page's events and starts the source. Update then compares the playing time with the pending
 * times. The video runs beside this with the narration paused, and the end of either leads to
 * LoadScene. _url and _chooseName hold the latest choice, against which late answers are checked.
 */
#include "HotUpdate/PictureBook/PictureBook/PictureBookCtr.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Video/VideoPlayer.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Model/SingletonManager/AudioDataManager.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Scripts/Tools/WebRequestTasks.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"
#include "Scripts/View/Raster/RasterManager.h"

#include <algorithm>
#include <utility>

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

std::string PictureBookCtr::NarrationUrl(const std::string& story) {
    return HttpsConfig::ResourceUrl2 + kAudioFolder + story + ".mp3";
}

std::string PictureBookCtr::VideoUrl(const std::string& story) {
    return HttpsConfig::ResourceUrl2 + kVideoFolder + story + ".mp4";
}

void PictureBookCtr::Start() {
    // When the flag is set the panels stay as they were built, with the main panel open. LoadScene
    // clears it, so a reload lands on the chooser.
    if (GameStatic::IsGameMain) return;
    Show(MainPanel, false);
    Show(ChoosePanel, true);
}

void PictureBookCtr::LoadChooseAudioCilp(Engine::GameObject* mp3) {
    if (!mp3) return;
    _chooseName = mp3->Name();
    _url = NarrationUrl(_chooseName);
    _manager = &AudioDataManager::GetInstance();
    // A cached narration takes the same path as a downloaded one, but within this call and without
    // a request.
    if (_manager->ContainsKey(_url)) {
        AudioSuccess(_manager->GetTexture(_url));
        return;
    }
    auto config = std::make_shared<HttpFromConfig>();
    config->Name = kRecordName;
    config->Url = _url;
    // The request may finish after the scene has gone, so the callbacks hold a handle and do
    // nothing once the component is destroyed.
    const Engine::Handle<PictureBookCtr> self(this);
    config->Success = [self](HttpFromConfig& record) {
        if (self) self->Success(record);
    };
    config->Fail = [self](HttpFromConfig& record) {
        if (self) self->Fail(record);
    };
    WebRequestTasks::GetAudioClip(std::move(config));
}

void PictureBookCtr::Success(HttpFromConfig& record) {
    // A narration that arrives after another story was chosen belongs to its own story: kept for it, never cached
    // or opened as the story chosen since.
    if (record.Url != _url) {
        if (record.Audio) AudioDataManager::GetInstance().AddAudio(record.Url, record.Audio);
        return;
    }
    AudioSuccess(record.Audio);
}

void PictureBookCtr::Fail(HttpFromConfig&) {
    OtherTool::TipWarning(kAudioLost);
}

void PictureBookCtr::AudioSuccess(std::shared_ptr<Engine::AudioClip> clip) {
    // A request can succeed and still bring no clip; that is treated as a lost narration, and the
    // chooser stays open for another try.
    if (!clip) {
        OtherTool::TipWarning(kAudioLost);
        return;
    }
    if (!_manager) _manager = &AudioDataManager::GetInstance();
    _manager->AddAudio(_url, clip);
    Engine::Transform* page = AudioChoose ? AudioChoose->GetTransform()->Find(_chooseName) : nullptr;
    const PictureBookConfig* config = page ? page->GetGameObject()->GetComponent<PictureBookConfig>() : nullptr;
    // A story without a page or without a config still plays, with no events. Assigning the list
    // also drops the events of an earlier story.
    _timeClipConfigs = config ? config->TimeClipConfigs : std::vector<PictureBookConfig::TimeClip>{};
    _timers = GetTimeClip();
    Engine::AudioSource* source = BookSource.Get();
    if (!source) return;
    source->SetClip(std::move(clip));
    Show(AudioPlayer, true);
    Show(ChoosePanel, false);
    if (page) page->GetGameObject()->SetActive(true);
    source->Play();
}

std::vector<float> PictureBookCtr::GetTimeClip() const {
    std::vector<float> times;
    times.reserve(_timeClipConfigs.size());
    for (const auto& clip : _timeClipConfigs) times.push_back(clip.timer);
    return times;
}

void PictureBookCtr::Update() {
    Engine::AudioSource* source = BookSource.Get();
    // AudioPlayer doubles as the on switch: while it is hidden, for the chooser or the video, no
    // event fires and the story cannot end.
    if (!AudioPlayer || !AudioPlayer->ActiveInHierarchy() || !source || !source->Clip()) return;
    const float length = static_cast<float>(source->Clip()->Length());
    // While events are pending the source's own time counts even when it is stopped, so a pause at
    // 4 s with an event left at 8 s waits there.
    _bookTime = source->IsPlaying() || !_timers.empty() ? source->Time() : length;
    // One event a frame: events whose times have passed fire in list order, a frame each.
    for (const float t : _timers) {
        // The break is required, not just a limit: ProcessingEvent erases from _timers, which
        // would invalidate this loop's iterator.
        if (t < _bookTime) {
            ProcessingEvent(t);
            break;
        }
    }
    if (_bookTime < length) return;
    // Hiding the player makes the next Update return early, so the scene is loaded once.
    Show(AudioPlayer, false);
    LoadScene();
}

void PictureBookCtr::ProcessingEvent(float timer) {
    // Removed before the lookup, so an event fires once even if no clip matches it.
    const auto pending = std::find(_timers.begin(), _timers.end(), timer);
    if (pending != _timers.end()) _timers.erase(pending);
    const PictureBookConfig::TimeClip* clip = GetConfig(timer);
    if (!clip) return;
    // Opening comes before closing, so an object in both lists ends up hidden.
    for (const auto& object : clip->OpenObject) Show(object, true);
    for (const auto& object : clip->CloseObject) Show(object, false);
    if (clip->IsPause) AudioPause();
}

const PictureBookConfig::TimeClip* PictureBookCtr::GetConfig(float timer) const {
    for (const auto& clip : _timeClipConfigs) {
        // Exact comparison works because the pending times are copies of these values. The first
        // match wins, so each clip of a story needs its own time.
        if (clip.timer == timer) return &clip;
    }
    return nullptr;
}

void PictureBookCtr::AudioPause() {
    if (Engine::AudioSource* source = BookSource.Get(); source && source->IsPlaying()) source->Pause();
}

void PictureBookCtr::AudioUnPause() {
    if (Engine::AudioSource* source = BookSource.Get(); source && !source->IsPlaying()) source->UnPause();
}

void PictureBookCtr::ButtonVideo() {
    Show(VideoPlayer, true);
    Show(AudioPlayer, false);
    // The pause keeps the narration's position, from which ButtonAudio goes on.
    AudioPause();
    if (RasterManager* raster = Raster.Get()) raster->RasterLocation(true);
    ::LoadVideoUrl* loader = LoadVideoUrl.Get();
    if (!loader) return;
    loader->VideoLoading(_chooseName, VideoUrl(_chooseName));
    if (Engine::VideoPlayer* player = loader->VideoPlayer.Get(); player && !_endSubscribed) {
        _endSubscribed = true;
        player->LoopPointReached.Add([self = Engine::Handle<PictureBookCtr>(this)](Engine::VideoPlayer& source) {
            if (self) self->OnLoopPointReached(source);
        });
    }
}

void PictureBookCtr::OnLoopPointReached(Engine::VideoPlayer&) {
    Show(VideoPlayer, false);
    LoadScene();
}

void PictureBookCtr::ButtonAudio() {
    Show(VideoPlayer, false);
    Show(AudioPlayer, true);
    // This also resumes a narration that an event had paused before the video was opened.
    AudioUnPause();
    if (RasterManager* raster = Raster.Get()) raster->RasterLocation(false);
}

void PictureBookCtr::LoadScene() {
    // Cleared before loading, because the new scene's Start reads it.
    GameStatic::IsGameMain = false;
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}
