#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaTimer.h"
#include "HotUpdate/Myopia/MyopiaCommon/VRCountController.h"

#include <memory>
#include <vector>

// What the accommodation training and the blur-flip relaxation share: their panels and pictures, the start by hand
// through the course controller's countdown, the start straight into training in a split-screen scene a course
// opened, and the training's time run out onto the end panel.
class MyopiaTraining : public Engine::Component {
public:
    // The pictures of the skin drawn for this training.
    std::vector<std::shared_ptr<Engine::Sprite>> _sprites;
    Engine::Handle<Engine::GameObject> MainPanel;
    Engine::Handle<Engine::GameObject> SelectPanel;
    Engine::Handle<Engine::GameObject> PracticePanel;
    Engine::Handle<Engine::GameObject> OverPanel;
    Engine::Handle<Engine::GameObject> GamePanel;
    // Empty in a scene without one.
    Engine::Handle<VRCountController> VRController;
    float timer = 0.0f;
    Engine::Handle<Engine::Text> TextCountDown;
    Engine::Color color1 = Engine::Color::white;
    Engine::Color color2 = Engine::Color::white;

    void Start() override;
    void Update() override { AdvanceTraining(); }

    void StartBtnOnClick();
    virtual void StartRelaxation() = 0;

protected:
    virtual float TrainTime() const = 0;
    // One frame of training time, the end panel shown once it has run out. False when no training runs (no course
    // controller, or the game panel hidden).
    bool AdvanceTraining();
    static void Show(const Engine::Handle<Engine::GameObject>& object, bool shown);
    static bool Active(const Engine::Handle<Engine::GameObject>& object);

private:
    MyopiaTimer _timer;
};
