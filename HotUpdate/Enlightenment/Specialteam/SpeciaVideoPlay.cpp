/*
 * Opens the video panel for two kinds of video and puts the page's sound right when it closes.
 * Library videos arrive with a finished address, explanation videos as a bare name, and only the
 * latter pause Source. The clean-up sits in OnDisable, so it runs however the panel gets hidden.
 */
#include "HotUpdate/Enlightenment/Specialteam/SpeciaVideoPlay.h"

#include "Engine/Core/GameObject.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/ScreenCtr.h"

std::string SpeciaVideoPlay::ExplanationUrl(const std::string& video) {
    return HttpsConfig::ResourceUrl + "/VideoPlayer/Specialteam/" + video + ".mp4";
}

void SpeciaVideoPlay::OpenKnowVideo(const std::string& url) {
    ScreenCtrBase::OpenObject(GetGameObject());
    if (LoadVideoUrl* video = LoadVideo.Get()) video->VideoLoading(LibraryName, url);
}

void SpeciaVideoPlay::OpenPanel(const std::string& video) {
    ScreenCtrBase::OpenObject(GetGameObject());
    if (Engine::AudioSource* source = Source.Get()) source->Pause();
    if (LoadVideoUrl* player = LoadVideo.Get()) player->VideoLoading(GetGameObject()->Name(), ExplanationUrl(video));
}

void SpeciaVideoPlay::ClosePanel() {
    ScreenCtrBase::CloseObject(GetGameObject());
}

void SpeciaVideoPlay::OnDisable() {
    // Closing the panel leaves no video playing under the page.
    if (LoadVideoUrl* video = LoadVideo.Get()) video->VideoRelease();
    Engine::AudioSource* source = Source.Get();
    if (!source) return;
    // A paused sound goes on from where it stopped, a stopped one starts, and one already playing
    // is left alone.
    if (source->IsPaused()) {
        source->UnPause();
    } else if (!source->IsPlaying()) {
        source->Play();
    }
}
