/*
 * Holds the set-up screen's state and the handles to the objects it changes. Start gives the width
 * and distance their first values, the slider and button handlers then replace them, and Eye
 * decides which selection panel opens. The handles are public, to be filled from outside; the
 * class itself never assigns them.
 */
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"

#include <string>

class VisualTestPanel;

// The acuity test's set-up: the card that calibrates the screen, the viewing distance, the eye, the help videos and
// the way back.
class VisualTestUIMgr : public Engine::Component {
public:
    static constexpr float kStartDistance = 45.0f;
    static inline const std::string SizeVideoName = "微视力疲劳尺寸视频";
    static inline const std::string DistanceVideoName = "微视力疲劳距离视频";

    Engine::Handle<VisualTestPanel> TestPanel;
    Engine::Handle<Engine::Image> SFZImage;
    Engine::Handle<Engine::Image> DistanceImage;
    Engine::Handle<Engine::GameObject> LeftSelectPanel;
    Engine::Handle<Engine::GameObject> RightSelectPanel;
    Engine::Handle<Engine::GameObject> Title1;
    Engine::Handle<Engine::GameObject> Title2;
    Engine::Handle<Engine::GameObject> VideoPanel;
    Engine::Handle<Engine::Text> TextCurrentDis;
    Engine::Handle<LoadVideoUrl> VideoPlayer;
    // The card's unscaled width after Start, then its scaled width each time ButtonObtainSize
    // runs. Moving the slider alone does not change it.
    float SFZWidth = 0.0f;
    // Zero until Start sets kStartDistance; after that, the whole number last shown by the
    // distance slider.
    float CurrentDis = 0.0f;
    // 0 opens the left panel; any other value opens the right one.
    int Eye = 0;

    // 0 gives the size video's address, any other index the distance video's.
    static std::string VideoUrl(int i);

    void Start() override;
    void OnSliderSizeValueChanged(Engine::Slider* slider);
    void ButtonObtainSize();
    void OnSliderDistanceValueChanged(Engine::Slider* slider);
    void SetEye(int eye) { Eye = eye; }
    void BtnShowSelectPanel();
    void BtnStartTest();
    void ButtonVideoPlay(int i);
    void ButtonVideoBack();
    void BtnBack();
};
