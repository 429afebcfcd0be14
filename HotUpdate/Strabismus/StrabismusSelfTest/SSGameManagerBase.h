#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Routine.h"
#include "HotUpdate/Strabismus/StrabismusCommon/VoiceList.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSClockLine.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class Button;
class GameObject;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

// The strabismus self-test of one scene: per eye a direction stage (clock pictures five seconds each, then the
// child marks the hour at which holding the gaze was hard, or none) and, for an eye with an hour, a degree stage
// (points on the diameter through that hour light up one by one, then the child marks the number). The answers
// live in SSData. The flat and the split-screen scene differ only in how the runs show their pictures and points;
// that is what the two managers built on this one add.
class SSGameManagerBase : public Engine::Component {
public:
    // Direction stage.
    std::vector<std::shared_ptr<Engine::Sprite>> TimeMangerList;
    Engine::Handle<Engine::Button> BtnDirectionTestOver;
    Engine::Handle<Engine::Text> TextDirectionSelect;
    Engine::Handle<Engine::Text> TextDireactionRightEyeTime, TextDireactionLeftEyeTime;
    Engine::Handle<Engine::Text> ButDireactionRightEyeTest, ButDireactionLeftEyeTest;
    Engine::Handle<Engine::GameObject> PanelDirectionMain, PanelDirectionGame, PanelDirectionTest, PanelTime,
        PanelEyeDirection, ImgDirectionR, ImgDirectionL, EndOfTest;
    float EveryDirectionTime = 5.0f;

    // Degree stage.
    Engine::Handle<Engine::GameObject> PanelLevelGame, EyelLevel, LevelGame, ImgLevelL, ImgLevelR, PanelLevelTest,
        PanelLevelResult;
    Engine::Handle<Engine::Button> BtnLevelTest;
    Engine::Handle<Engine::Text> TextLevelSelect, TextLevelLeftEye, TextLevelRightEye;
    Engine::Handle<Engine::Text> ButLevelLeftEye, ButLevelLRightEye;
    Engine::Handle<Engine::Text> TextDirectionResultLeft, TextLevelResultLeft, TextDirectionResultRight,
        TextLevelResultRight;
    float EveryLevelTime = 5.0f;

    Engine::Handle<Engine::AudioSource> SoundSource;
    VoiceList SoundClips;

    // Point geometry: the marker's size, the eight reference points of the clock frame, the divisors.
    Engine::Handle<Engine::RectTransform> ImageLevelSize;
    std::vector<Engine::Handle<Engine::Transform>> LevelPos;
    int PosDuan = 12;
    int BianDuan = 5;
    int QuBianDuan = 3;

    static constexpr const char* kReadyVoice = "SS_请做好准备";

    // Scene buttons.
    void BtnSelectLeftRightEye(int eye);
    void BtnEyeDirectionStart();
    void EmpToggleTrans(int hour);
    void ButDireactionLeftRightEyeTest(int eye);
    void BtnDirectionTest();
    void BtnEyelLevel();
    void LevelToggleTrans(int number);
    void ButLevelLeftRightEyeTest(int eye);
    void ButtonLevelTest();
    void BtnLevelResult();
    void LoadScene();
    void BackNative();

    // The words the result panel shows.
    static std::string DirectionWord(int eye, int hour);
    static std::string LevelDirectionResult(const std::string& word, int number);

    int EyeNum() const { return _eyeNum; }
    int EyeLevel() const { return _eyeLevel; }
    const SSConfig& Config() const { return _config; }

protected:
    void PlaySoundClip(const std::string& name) const;
    // The 13 points of the hour, or none outside 1 to 12.
    std::optional<std::vector<Engine::Vector2>> TimeOrNum(int hour) const;

    void OpenPanelDirectionTest();
    void OpenPanelLevelGame(int eye);
    void OpenPanelLevelTest();

    // What each form shows and how it runs.
    virtual Engine::Routine StartTimeRun() = 0;
    virtual Engine::Routine WaitEyelLevel() = 0;
    virtual void BeforeLevelGame() {}
    virtual void PlacePoint(size_t k, Engine::Vector2 screenPoint) = 0;
    virtual void AfterLevelRun() {}
    virtual void ShrinkLevelGame() {}
    // The end voices of the split-screen form carry a suffix.
    virtual std::string EndVoice(const std::string& name) const { return name; }

    int _eyeNum = -1;
    int _eyeLevel = -1;
    SSConfig _config;

private:
    void EnterScene(const std::string& scene) const;
};
