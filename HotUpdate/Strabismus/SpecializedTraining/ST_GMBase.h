#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_TimeLine.h"
#include "HotUpdate/Strabismus/StrabismusCommon/VoiceList.h"
#include "Scripts/View/Skins/SkinPicker.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Dropdown;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace Engine

// The numbered-line training of one scene: the child chooses the eye, a line layout and a skin; the skin's pictures
// then appear one after the other at the line's points, each with its number, EveryImageTime apart, and stay; at the
// end the child marks the largest number the eye could still follow, which is stored per eye. The flat and the
// split-screen form differ in how the line is built and started and in the settlement; that is what the two
// managers built on this one add.
class ST_GMBase : public Engine::Component {
public:
    static constexpr const char* kNoResult = "数字--";
    static constexpr const char* kReadyVoice = "ST2_训练开始准备";

    VoiceList SoundClips;
    Engine::Handle<ST_TimeLine> sT_TimeLine;
    // The line layouts' rect, scaled to fill the screen.
    Engine::Handle<Engine::RectTransform> Lines;
    Engine::Handle<Engine::GameObject> ImgEyesTrainL, ImgEyesTrainR, PanelGame, PanelSettlement;
    // The set-up and the eye hint the set-up button leads to.
    Engine::Handle<Engine::GameObject> PanelMain, PanelEyeHint;
    Engine::Handle<Engine::Dropdown> DropdownEye, DropdownTime;
    Engine::Handle<Engine::Button> BtnSettlement;
    Engine::Handle<Engine::Image> ImageGameCount;
    Engine::Handle<Engine::Text> TextGameCount, TextSettlement, TextSettlementTrain, T_S_21, T_S_22, T_S_31, T_S_32;
    float EveryImageTime = 3.0f;
    SkinPicker Picker;

    void Awake() override;
    void Start() override;

    void ButMainPlay();
    void BtnEyeStart();
    void ImageShanShu();
    void ToggleNumber(int num);
    void BtnSettlementStart();
    void LoadScene();

    int EyeSelect() const { return _eyeSelect; }
    int Index() const { return _index; }
    virtual size_t ItemCount() const = 0;

protected:
    // The stored keys of a form.
    struct Keys {
        const char* Skin;
        const char* Eye;
        const char* Time;
        const char* RightResult;
        const char* LeftResult;
    };
    explicit ST_GMBase(Keys keys);

    void LineAdaptiveScreen();
    // The layout of `time`, shown; null when there is none.
    ST_Line* ShowLayout(int time) const;
    void SetGameCount(int count, float fill);
    void ShowResults();
    std::string EyeQuestion() const;
    std::shared_ptr<Engine::Sprite> Picture(size_t p) const;

    virtual void SkinBundleLoaded(SkinPicker::Pictures pictures) = 0;
    virtual void ShowItem(size_t k) = 0;
    virtual void OpenSettlementPanel() = 0;
    virtual void BeforeReload() {}
    virtual void BeforeMainPlay() {}
    virtual void OnEyeChosen() {}
    virtual void BeforeSkinRequest() {}
    virtual void OnNumberChosen() {}

    Keys _keys;
    std::vector<std::shared_ptr<Engine::Sprite>> _skinList;
    int _roundTripTimes = 1;
    int _index = 0;
    int _trainTimes = 1;
    int _eyeSelect = 0;
    int _trainDirect = 0;

private:
    void RestStart();
};
