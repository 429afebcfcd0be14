#pragma once

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Text.h"
#include "Engine/Video/VideoPlayer.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsVideo.h"
#include "HotUpdate/Myopia/MyopiaCommon/VRCountController.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"

// The split-screen broaden-horizons training: after the controller's countdown random videos of all six play one
// after another, with the background sound, until the training time is up; then the controller ends the training.
// Its scenes must hold a controller.
class BroadenHorizonsVRManager : public Engine::Component {
public:
    static constexpr int kLastVideo = 5;

    Engine::Handle<Engine::AudioSource> AudioSource;
    Engine::Handle<Engine::GameObject> HintPanel;
    Engine::Handle<Engine::GameObject> StartPractice;
    Engine::Handle<Engine::GameObject> UICanvas2;
    Engine::Handle<Engine::GameObject> OverPanel;
    Engine::Handle<Engine::GameObject> MainPanel;
    Engine::Handle<Engine::GameObject> VideoPanel;
    Engine::Handle<Engine::Text> Count;
    Engine::Handle<LoadVideoUrl> VideoPlayer;
    Engine::Handle<Engine::GameObject> _imageHint;
    Engine::Handle<VRCountController> VRController;
    float TimeCount = 120.0f;
    float timer = 0.0f;
    // 0 both eyes, 1 left, 2 right.
    float _eyes = 0.0f;

    void Start() override;
    void Update() override;

    void ButtonChoice(Engine::GameObject* imageHint);
    void ButtonChoice(int eyes);
    void ButtonBack();
    void OnClickStartPractice();
    void StarRun();
    void VideoCompleted(Engine::VideoPlayer& video);
    void OnVideoEnded(Engine::VideoPlayer& source);
    void ButtonYesOrNo(bool isYes);
    void SwitchNormalBtn();

private:
    void ListenForEnd();
    void ShowCount(float seconds);

    BroadenHorizonsVideo _video;
    bool _listeningPrepared = false;
    long long _shown = -1;
};
