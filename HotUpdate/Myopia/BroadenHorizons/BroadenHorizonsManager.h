#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Video/VideoPlayer.h"
#include "HotUpdate/Myopia/BroadenHorizons/BroadenHorizonsVideo.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"

// The flat broaden-horizons training: the child picks a topic, reads its hint and starts; random videos of the first
// five play one after another until the training time is up, when the end panel shows.
class BroadenHorizonsManager : public Engine::Component {
public:
    static constexpr int kLastVideo = 4;

    Engine::Handle<LoadVideoUrl> VideoPlayer;
    Engine::Handle<Engine::GameObject> MainPanel;
    Engine::Handle<Engine::GameObject> HintPanel;
    Engine::Handle<Engine::GameObject> VideoPlayingPanel;
    Engine::Handle<Engine::GameObject> OverPanel;
    Engine::Handle<Engine::GameObject> _imageHint;
    float TimeCount = 120.0f;
    float timer = 0.0f;

    void Start() override;
    void Update() override;

    void ButtonChoice(Engine::GameObject* imageHint);
    void ButtonBack();
    void ButtonVideoBack();
    void ButtonStart();
    void OnVideoEnded(Engine::VideoPlayer& source);
    void ButtonYesOrNo(bool isYes);
    void SwitchVRBtn();
    void LoadScene();

private:
    BroadenHorizonsVideo _video;
};
