/*
 * Plays a course's video and its audio track in turn. The course name, settled at start, gives
 * both addresses; the video is loaded at once and the audio each time the toggle is switched on.
 * While the audio plays, each frame moves the slider and the time text along with it, and a drag
 * of the slider goes the other way and seeks. If both are found playing, the video wins and the
 * audio is paused.
 */
#include "HotUpdate/Enlightenment/RelaxationTrain/RelaxationTrainView.h"

#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <cmath>

std::string RelaxationTrainView::VideoUrl(const std::string& name) {
    // For the default course this ends in "/VideoPlayer/Relaxation/米字操.mp4"; the audio differs
    // only in its folder and extension.
    return HttpsConfig::ResourceUrl + "/VideoPlayer/Relaxation/" + name + ".mp4";
}

std::string RelaxationTrainView::AudioUrl(const std::string& name) {
    return HttpsConfig::ResourceUrl + "/AudioPlayer/Relaxation/" + name + ".mp3";
}

void RelaxationTrainView::Start() {
    // The name must be settled before the load below, which builds the address from it. With no
    // course set, _nameUrl keeps DefaultName.
    if (!GameStatic::Course.name.empty()) _nameUrl = GameStatic::Course.name;
    BtnLoadVideo();
}

void RelaxationTrainView::Update() {
    Engine::AudioSource* source = Source();
    if (source && source->IsPlaying() && source->Clip()) {
        // Following the audio is not a seek: the slider moves without telling its listener.
        if (Engine::Slider* slider = SliderAudio.Get()) slider->SetValueWithoutNotify(source->Time());
        ShowTime(source->Time(), static_cast<float>(source->Clip()->Length()));
    }
    const LoadVideoUrl* video = LoadVideo.Get();
    // Catches a video started from its own controls, which do not tell this view. It runs on every
    // frame the video plays, so PauseAudio must be harmless when repeated.
    if (video && video->VideoPlayer.Alive() && video->VideoPlayer->IsPlaying()) PauseAudio();
}

void RelaxationTrainView::BtnLoadVideo() {
    if (LoadVideoUrl* video = LoadVideo.Get()) video->VideoLoading(_nameUrl, VideoUrl(_nameUrl));
}

void RelaxationTrainView::BtnLoadAudio() {
    StartCoroutine(LoadAudioRoutine());
}

Engine::Routine RelaxationTrainView::LoadAudioRoutine() {
    LoadAudioUrl* player = AudioPlayer.Get();
    if (!player) co_return;
    const bool started = co_await player->LoadAudio(_nameUrl, AudioUrl(_nameUrl));
    // Looked up only after the wait, since the objects may have gone while the audio was loading.
    Engine::AudioSource* source = Source();
    Engine::Slider* slider = SliderAudio.Get();
    if (!started || !source || !source->Clip() || !slider) co_return;
    // The maximum comes first: the call below reads it for the time text and seeks to the slider's
    // position, which is 0 on a first load.
    slider->SetMaxValue(static_cast<float>(source->Clip()->Length()));
    UpdateSlider(slider);
}

void RelaxationTrainView::UpdateSlider(Engine::Slider* sliderAudio) {
    if (!sliderAudio) return;
    Engine::AudioSource* source = Source();
    if (source && source->Clip()) {
        // At or past its end the clip would stop: the seek stays just inside it.
        const float length = static_cast<float>(source->Clip()->Length());
        // For a 60 second clip, a slider dragged to 60 seeks to the largest float below 60.
        source->SetTime(std::min(sliderAudio->Value(), std::nextafter(length, 0.0f)));
    }
    ShowTime(sliderAudio->Value(), sliderAudio->MaxValue());
}

void RelaxationTrainView::TogglePauseUnPause(Engine::Toggle* toggle) {
    if (!toggle) return;
    if (toggle->IsOn()) {
        UnPauseAudio();
    } else {
        PauseAudio();
    }
}

void RelaxationTrainView::UnPauseAudio() {
    BtnLoadAudio();
    LoadVideoUrl* video = LoadVideo.Get();
    // The video has to stop first, or the next Update would see it playing and pause the audio
    // again.
    if (video && video->VideoPlayer.Alive() && video->VideoPlayer->IsPlaying()) video->ButtonVideoPause();
    if (Engine::AudioSource* source = Source()) {
        // Paused audio goes on from where it was, and stopped audio starts if it has a clip.
        // Before the first load is done there may be no clip, and then neither branch acts.
        if (source->IsPaused()) {
            source->UnPause();
        } else if (!source->IsPlaying() && source->Clip()) {
            source->Play();
        }
    }
}

void RelaxationTrainView::PauseAudio() {
    // Set silently, because a notification would come back here through TogglePauseUnPause.
    if (Engine::Toggle* toggle = ToggleAudio.Get()) toggle->SetIsOnWithoutNotify(false);
    if (Engine::AudioSource* source = Source()) source->Pause();
}

void RelaxationTrainView::ButtonBackHome() {
    ScreenCtrBase::ButBackHome();
}

void RelaxationTrainView::ShowTime(float position, float length) {
    // The text changes once a second: the frames between build no text.
    const int shownPosition = static_cast<int>(position);
    const int shownLength = static_cast<int>(length);
    // Both start at -1, so the first call always writes. After that, 61.2 to 61.9 changes nothing
    // and 62.0 writes again; a new length also counts as a change.
    if (shownPosition == _shownPosition && shownLength == _shownLength) return;
    _shownPosition = shownPosition;
    _shownLength = shownLength;
    if (Engine::Text* text = TextTime.Get()) {
        text->SetText(UtilityTool::TimeUtility::TimeOfMs1(position) + "/" +
                      UtilityTool::TimeUtility::TimeOfMs1(length));
    }
}

// Null when the loader is gone or has no source, so every caller checks the result.
Engine::AudioSource* RelaxationTrainView::Source() const {
    const LoadAudioUrl* player = AudioPlayer.Get();
    return player ? player->AudioSource.Get() : nullptr;
}
