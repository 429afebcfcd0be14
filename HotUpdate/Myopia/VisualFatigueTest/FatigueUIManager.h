#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine

class FatigueResultPanel;
class FatigueTestPanel;
class LoadVideoUrl;

// The visual-fatigue self-test's screen: the child's age, sex and glasses, the card that calibrates the screen, the
// viewing distance, which eye is tested, the explanatory videos and the way back.
class FatigueUIManager : public Engine::Component {
public:
    static constexpr const char* kAgeKey = "FatigueAge";
    static constexpr const char* kSexKey = "FatigueSex";
    static constexpr const char* kGlassKey = "FatigueGlass";
    static constexpr int kAgeDefault = 3;
    static constexpr int kSexDefault = 1;
    static constexpr int kGlassDefault = 1;
    // Results count down from this many steps: 57 - step.
    static constexpr int kSteps = 57;

    Engine::Handle<FatigueResultPanel> ResultPanel;
    Engine::Handle<FatigueTestPanel> Test;
    Engine::Handle<Engine::GameObject> ChoosePanel, SizePanel, DistancePanel, VideoPanel, TestPanel, OneEyeResultPanel,
        TwoEyeResultPanel;
    Engine::Handle<Engine::GameObject> RightTitle, LeftTitle;
    Engine::Handle<Engine::Image> SFZImage;
    Engine::Handle<Engine::Image> DistanceImage;
    Engine::Handle<Engine::GameObject> CorrectImage, WrongImage;
    // Child 0 the good mark, child 1 the bad one.
    Engine::Handle<Engine::GameObject> RightEye1;
    Engine::Handle<Engine::Text> TextCurrentDis, TextRightResult, TextTestTimeRight, TextCountDown;
    // The optotype table, one value per step from the smallest E up.
    std::vector<float> FatigueVisualData;
    Engine::Handle<LoadVideoUrl> VideoPlayer;
    // One title per video.
    Engine::Handle<Engine::GameObject> Titles;
    // One toggle per value, in value order.
    Engine::Handle<Engine::GameObject> Age, Sex, Glass;
    float SFZWidth = 0.0f;
    int AgeNum = kAgeDefault;
    int SexNum = kSexDefault;
    int GlassNum = kGlassDefault;
    int StartNum = 0;
    bool isRightEye = true;

    static std::string VideoUrl(int i);
    static std::string VideoName(int i);
    // "yyyy-MM-dd HH:mm" of the device's local time.
    static std::string LocalTimeText();

    void Start() override;
    void InitData();
    void ToggleAge(int i);
    void ToggleSex(int i);
    void ToggleGlass(int i);
    void OnSliderSizeValueChanged(Engine::Slider* slider);
    void ButtonObtainSize();
    void OnSliderDistanceValueChanged(Engine::Slider* slider);
    void ButtonStartTest();
    void ButtonVideoPlay(int i);
    void ButtonVideoBack();
    void ButtonBack();

    // The viewing distance in whole centimetres, as the distance text shows it.
    int DistanceCm() const { return _distanceCm; }
    // q: the whole-number quotient of 500 by the distance, at least 1.
    int Divisor() const;

private:
    // Kept with the text, so a step never reads the distance back from the screen.
    int _distanceCm = 0;
};
