#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainItem.h"

#include <memory>
#include <string>
#include <vector>

// The astigmatism axis training: the eye, one of two training types and an axis angle (0° to 180° in steps of 5°),
// then two or three pictures turned to that axis, in each of which a row of small pictures lights up one after the
// other with a click, for a number of cycles, with a clip before each picture and between two cycles. The flat form
// opens itself again after the last picture; the split-screen form (AstiTrainManagerVR) differs where it says so.
class AstiTrainManager : public Engine::Component {
public:
    static constexpr int kAngleStep = 5;
    static constexpr int kMaxAngle = 180;
    static constexpr Engine::Color kAngleOff{0.0f, 0.6509804f, 1.0f, 1.0f};
    static constexpr Engine::Color kAngleOn = Engine::Color::white;

    int _picIndex = 0;
    int _practice = -1;
    int _eye = 0;
    Engine::Handle<Engine::Toggle> _toggle;
    std::vector<Engine::Handle<AstiTrainItem>> astiTrainItems;
    std::vector<Engine::Handle<Engine::GameObject>> _pictures;

    Engine::Handle<Engine::AudioSource> SoundSource;
    // The click of each trained picture, by _picIndex.
    std::vector<std::shared_ptr<Engine::AudioClip>> OnClicks;
    // 0-2 announce the trained pictures, 3 plays between two cycles, 4 at the end.
    std::vector<std::shared_ptr<Engine::AudioClip>> RunClips;
    // 0 and 1 serve both types, 2 only type 0, 3 only type 1; each holds its items under "ParentTemp".
    std::vector<Engine::Handle<Engine::GameObject>> Pictures;
    std::vector<std::shared_ptr<Engine::Sprite>> SkinSprites;
    Engine::Handle<Engine::Text> AngleTextLeft;
    Engine::Handle<Engine::Text> AngleTextRight;
    Engine::Handle<Engine::GameObject> ToggleConent;
    Engine::Handle<Engine::GameObject> PracticeTrainTra;
    Engine::Handle<Engine::GameObject> EyeShowTrainTra;
    Engine::Handle<Engine::GameObject> CenterTran;
    Engine::Handle<Engine::GameObject> SelectEyesObj;
    Engine::Handle<Engine::GameObject> SelectTypeObj;
    Engine::Handle<Engine::GameObject> PracticeObj;
    Engine::Handle<Engine::GameObject> EyeShowObj;
    // Its angle text is the child "SingleAngles/AngleNumTxt".
    Engine::Handle<Engine::GameObject> ToggleItem;
    Engine::Handle<Engine::GameObject> StartPractice;
    float StarOnceRunTime = 1.0f;
    int CircleSingle = 2;

    void SetSelectEyes(int eye);
    void SetSelectType(int type);
    void SetPractice();
    void OnClickToggle(Engine::Toggle* toggle);
    void BtnPracticeNext();
    virtual void OnClickStartPractice();
    void InitPracticeUI();
    void BackPractiveUI();
    void ButtonCloseObject(Engine::GameObject* go);
    void SwitchToVR();
    void SwitchToNormal();

    // The text ((angle + offset) mod 360) + "°" the angle captions show.
    static std::string AngleCaption(int angle, int offset);

protected:
    // One picture: its announcement, the cycles of lighting items, then the next picture or the end.
    Engine::Routine StarRun();
    void StartStarRun();
    // Whether InitPracticeUI starts the picture's run itself.
    virtual bool StartsAtOnce() const { return true; }
    // After the last picture.
    virtual Engine::Routine Finish();
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);
    static double LengthOf(const std::shared_ptr<Engine::AudioClip>& clip);
    static void ShowOnlyChild(const Engine::Handle<Engine::GameObject>& parent, const std::string& name);

private:
    Engine::RoutineHandle _starRun;
};
