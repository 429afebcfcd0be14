#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Myopia/Adjust/AdjustConfig.h"
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaTimer.h"
#include "HotUpdate/Myopia/MyopiaCommon/VRCountController.h"

#include <memory>
#include <vector>

// The accommodation training: a picture of a random skin, in one of two colours, grows and shrinks in a loop with a
// sound at each turn. With a course controller the training runs for its time and ends on the end panel.
class AdjustManager : public Engine::Component {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> _sprites;
    AdjustConfig Config;
    Engine::Handle<Engine::Image> ImageIcon;
    Engine::Handle<Engine::GameObject> SelectPanel;
    Engine::Handle<Engine::GameObject> PracticePanel;
    Engine::Handle<Engine::GameObject> OverPanel;
    Engine::Handle<Engine::GameObject> GamePanel;
    Engine::Handle<Engine::GameObject> MainPanel;
    // Empty in a scene without one.
    Engine::Handle<VRCountController> VRController;
    float timer = 0.0f;
    Engine::Handle<Engine::Text> TextCountDown;
    Engine::Handle<Engine::AudioSource> AudioSource;
    std::shared_ptr<Engine::AudioClip> BigClip;
    std::shared_ptr<Engine::AudioClip> SmallClip;
    Engine::Color color1 = Engine::Color::white;
    Engine::Color color2 = Engine::Color::white;

    void Start() override;
    void Update() override;

    void StartBtnOnClick();
    void StartRelaxation();
    void StartTrainImage();
    void LoadSceneVR(bool isVR);
    void LoadScene();

private:
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);

    MyopiaTimer _timer;
};
