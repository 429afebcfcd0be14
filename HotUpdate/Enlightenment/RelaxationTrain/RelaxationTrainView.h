#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/View/Loaders/LoadAudioUrl.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"

#include <string>

// The relaxation player: the course's video and, on demand, its audio track, both named after the course, never
// playing together. The slider is the audio position in seconds.
class RelaxationTrainView : public Engine::Component {
public:
    static inline const std::string DefaultName = "米字操";

    Engine::Handle<Engine::Slider> SliderAudio;
    Engine::Handle<Engine::Text> TextTime;
    Engine::Handle<LoadAudioUrl> AudioPlayer;
    // The video loader (a field cannot share its type's name here).
    Engine::Handle<LoadVideoUrl> LoadVideo;
    Engine::Handle<Engine::Toggle> ToggleAudio;

    static std::string VideoUrl(const std::string& name);
    static std::string AudioUrl(const std::string& name);

    void Start() override;
    void Update() override;

    void BtnLoadVideo();
    void BtnLoadAudio();
    // The slider moved by the user: the audio goes there.
    void UpdateSlider(Engine::Slider* sliderAudio);
    void TogglePauseUnPause(Engine::Toggle* toggle);
    void UnPauseAudio();
    void PauseAudio();
    void ButtonBackHome();

    const std::string& NameUrl() const { return _nameUrl; }

private:
    Engine::Routine LoadAudioRoutine();
    void ShowTime(float position, float length);
    Engine::AudioSource* Source() const;

    std::string _nameUrl = DefaultName;
    int _shownPosition = -1;
    int _shownLength = -1;
};
