/*
 * Carries the child through both stages of the self-test, each step entered from a scene button or
 * from the end of a run. The eye under test is kept in _eyeNum for the direction stage and in
 * _eyeLevel for the degree stage, because the marking callbacks receive only an hour or a number.
 * The answers go into SSData, from which the panels, the point positions and the final words are
 * derived. The direction stage has to come first, since its hour picks the diameter on which the
 * degree points lie.
 */
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManagerBase.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSData.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

using Format = UtilityTool::StringUtility;

constexpr Engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* kRetest = "重新检测";

// Skips an unset handle, so a scene that leaves a panel out still goes through the same steps.
void SetActive(const Engine::Handle<Engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Turns an eye's button into a retest button once that eye has an answer.
void MarkRetest(const Engine::Handle<Engine::Text>& text) {
    if (!text) return;
    text->SetText(kRetest);
    text->SetColor(kBlack);
}

void SetInteractable(const Engine::Handle<Engine::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

// The button a per-eye text of the number choice sits on.
Engine::Button* ButtonOf(const Engine::Handle<Engine::Text>& text) {
    return text ? text->GetComponentInParent<Engine::Button>() : nullptr;
}

std::string EyeError(int eye) {
    return Format::Format("_eyeNum数据出错：{0}", eye);
}

// Hour 3 with number 4 gives "方向3；程度4；"; without a number yet the degree part reads "--".
std::string HourAndNumber(int hour, int number) {
    return number == SSData::kNone ? Format::Format("方向{0}；程度--；", hour)
                                   : Format::Format("方向{0}；程度{1}；", hour, number);
}

}  // namespace

void SSGameManagerBase::PlaySoundClip(const std::string& name) const {
    // Without a sound source the pointer is null and VoiceList plays nothing.
    SoundClips.PlayOneShot(SoundSource.Get(), name);
}

void SSGameManagerBase::BtnSelectLeftRightEye(int eye) {
    // Remembered here because the run, the panel after it and the marking all need the eye but are
    // not passed it.
    _eyeNum = eye;
    if (eye == 1 || eye == 0) {
        SetActive(ImgDirectionR, eye == 1);
        SetActive(ImgDirectionL, eye == 0);
    } else {
        Engine::Log::Error(EyeError(eye));
    }
    SetActive(PanelDirectionGame, true);
    SetActive(PanelEyeDirection, true);
    SetActive(PanelDirectionMain, false);
}

void SSGameManagerBase::BtnEyeDirectionStart() {
    SetActive(PanelTime, true);
    SetActive(PanelEyeDirection, false);
    // The derived manager supplies this run, which has to end in OpenPanelDirectionTest for the
    // stage to go on.
    StartCoroutine(StartTimeRun());
}

void SSGameManagerBase::OpenPanelDirectionTest() {
    // Stays locked until EmpToggleTrans receives an answer, so the stage cannot be finished on an
    // unmarked panel.
    SetInteractable(BtnDirectionTestOver, false);
    SetActive(PanelDirectionTest, true);
    if (_eyeNum == 1) {
        PlaySoundClip(EndVoice("右眼斜视方向结束"));
        SetText(TextDirectionSelect, "请选择<color=orange>右眼</color>坚持5秒困难的时间点");
    } else if (_eyeNum == 0) {
        PlaySoundClip(EndVoice("左眼斜视方向结束"));
        SetText(TextDirectionSelect, "请选择<color=orange>左眼</color>坚持5秒困难的时间点");
    } else {
        Engine::Log::Error(EyeError(_eyeNum));
    }
}

// Stores the marked hour for the current eye, replacing an earlier one. With _eyeNum 1, hour 3
// sets EyeRightTime to 3 and shows "方向3点"; the value 20 is stored as well but shown as no hard
// point.
void SSGameManagerBase::EmpToggleTrans(int hour) {
    SetInteractable(BtnDirectionTestOver, true);
    if (_eyeNum != 0 && _eyeNum != 1) {
        Engine::Log::Error(EyeError(_eyeNum));
        return;
    }
    const bool right = _eyeNum == 1;
    (right ? SSData::EyeRightTime : SSData::EyeLeftTime) = hour;
    MarkRetest(right ? ButDireactionRightEyeTest : ButDireactionLeftEyeTest);
    SetText(right ? TextDireactionRightEyeTime : TextDireactionLeftEyeTime,
            hour == SSData::kNoHardDirection ? std::string("方向无困难点") : Format::Format("方向{0}点", hour));
}

// Takes the same path as the first test of an eye. The eye's old hour stays in SSData until a new
// one is marked.
void SSGameManagerBase::ButDireactionLeftRightEyeTest(int eye) {
    SetActive(PanelDirectionTest, false);
    BtnSelectLeftRightEye(eye);
}

// Ends the direction stage and decides whether a degree stage follows, and for which eye. With
// left 20 and right 4, the left answer becomes -1 and the right eye is measured; with left 3 and
// right 4, the left eye goes first.
void SSGameManagerBase::BtnDirectionTest() {
    Engine::Log::Info(Format::Format("记录时间点:左{0}右{1}", SSData::EyeLeftTime, SSData::EyeRightTime));
    const int left = SSData::EyeLeftTime, right = SSData::EyeRightTime;
    const bool noneLeft = left == SSData::kNoHardDirection || left == SSData::kNone;
    const bool noneRight = right == SSData::kNoHardDirection || right == SSData::kNone;
    // Neither eye has a hard direction, and at least one said so: nothing to measure.
    if (noneLeft && noneRight && (left == SSData::kNoHardDirection || right == SSData::kNoHardDirection)) {
        // Returning here leaves the 20 in SSData, as the rewriting below is not reached.
        SetActive(EndOfTest, true);
        return;
    }
    // From here on 20 means the same as no answer: the degree stage checks only for kNone when it
    // decides whether an eye has data.
    if (left == SSData::kNoHardDirection) SSData::EyeLeftTime = SSData::kNone;
    if (right == SSData::kNoHardDirection) SSData::EyeRightTime = SSData::kNone;
    SetActive(PanelDirectionTest, false);
    SetActive(PanelDirectionGame, false);
    // The right eye is chosen only when the left has no hour. If both have one, the right eye's
    // turn comes through ButLevelLeftRightEyeTest.
    OpenPanelLevelGame(SSData::EyeLeftTime == SSData::kNone ? 1 : 0);
}

// Gathers the scene's reference transforms, marker size and divisors into a frame for SSClockLine.
// The order of LevelPos matters, as entry i becomes reference point i.
std::optional<std::vector<Engine::Vector2>> SSGameManagerBase::TimeOrNum(int hour) const {
    SSClockLine::Frame frame;
    for (size_t i = 0; i < frame.P.size() && i < LevelPos.size(); ++i) {
        // A missing transform leaves its reference point at the origin.
        if (const Engine::Transform* t = LevelPos[i].Get()) {
            const Engine::Vector3 p = t->Position();
            frame.P[i] = {p.x, p.y};
        }
    }
    if (ImageLevelSize) frame.Marker = ImageLevelSize->Rect().Size();
    frame.PosDuan = PosDuan;
    frame.BianDuan = BianDuan;
    frame.QuBianDuan = QuBianDuan;
    return SSClockLine::TimeOrNum(frame, hour);
}

// Prepares the degree stage for one eye: resets the game object, shows the start panel and lays
// the points along the diameter of that eye's hour. The run itself starts only with BtnEyelLevel.
void SSGameManagerBase::OpenPanelLevelGame(int eye) {
    BeforeLevelGame();
    if (LevelGame) {
        // Undoes the shrinking of an earlier run before the reference points are read and the new
        // points placed.
        LevelGame->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        LevelGame->SetActive(false);
    }
    SetActive(EyelLevel, true);
    SetActive(PanelLevelGame, true);
    _eyeLevel = eye;
    std::optional<std::vector<Engine::Vector2>> points;
    if (eye == 1 || eye == 0) {
        SetActive(ImgLevelL, eye == 0);
        SetActive(ImgLevelR, eye == 1);
        points = TimeOrNum(eye == 1 ? SSData::EyeRightTime : SSData::EyeLeftTime);
    } else {
        Engine::Log::Error(Format::Format("斜视程度数据出错：{0}", eye));
    }
    // An eye without an hour has no diameter, so the points stay where they were.
    if (!points) return;
    // Index 0 lies opposite the marked hour and index 12 at it, so a run in index order moves
    // towards the hour.
    for (size_t k = 0; k < points->size(); ++k) PlacePoint(k, (*points)[k]);
}

void SSGameManagerBase::BtnEyelLevel() {
    SetActive(LevelGame, true);
    SetActive(EyelLevel, false);
    // Shrinking comes after the points were placed at full scale in OpenPanelLevelGame.
    ShrinkLevelGame();
    StartCoroutine(WaitEyelLevel());
}

// Called at the end of the degree run. Hides the points, shows what is known of both eyes and asks
// for the number of the eye just tested.
void SSGameManagerBase::OpenPanelLevelTest() {
    SetActive(LevelGame, false);
    AfterLevelRun();
    SetActive(EyelLevel, true);
    SetActive(PanelLevelTest, true);
    SetActive(PanelLevelGame, false);
    // Locked until LevelToggleTrans receives a number.
    SetInteractable(BtnLevelTest, false);
    struct Eye {
        int hour, number;
        // References to the manager's own handles, so one loop can serve both eyes without copying
        // them.
        const Engine::Handle<Engine::Text>& button;
        const Engine::Handle<Engine::Text>& text;
    };
    for (const Eye& e : {Eye{SSData::EyeLeftTime, SSData::EyeLeftNumber, ButLevelLeftEye, TextLevelLeftEye},
                         Eye{SSData::EyeRightTime, SSData::EyeRightNumber, ButLevelLRightEye, TextLevelRightEye}}) {
        // An eye without an hour cannot be measured, so its button is locked and says so. An eye
        // with hour 4 and no number shows "方向4；程度--；" and can still be chosen.
        if (e.hour == SSData::kNone) {
            if (Engine::Button* button = ButtonOf(e.button)) button->SetInteractable(false);
            SetText(e.button, "暂无数据");
        } else {
            SetText(e.text, HourAndNumber(e.hour, e.number));
        }
    }
    if (_eyeLevel == 1) {
        PlaySoundClip(EndVoice("右眼斜视程度结束"));
        SetText(TextLevelSelect, "请选择<color=orange>右眼</color>坚持5秒困难的数字");
    } else if (_eyeLevel == 0) {
        PlaySoundClip(EndVoice("左眼斜视程度结束"));
        SetText(TextLevelSelect, "请选择<color=orange>左眼</color>坚持5秒困难的数字");
    } else {
        Engine::Log::Error(Format::Format("_eyeLevel数据出错：{0}", _eyeLevel));
    }
}

// Stores the marked number for the eye in _eyeLevel and rewrites that eye's line. The line holds
// hour and number together, so the hour is read back from SSData: left hour 3 with number 4 gives
// "方向3；程度4；".
void SSGameManagerBase::LevelToggleTrans(int number) {
    SetInteractable(BtnLevelTest, true);
    if (_eyeLevel != 0 && _eyeLevel != 1) {
        Engine::Log::Error(EyeError(_eyeNum));
        return;
    }
    const bool right = _eyeLevel == 1;
    (right ? SSData::EyeRightNumber : SSData::EyeLeftNumber) = number;
    MarkRetest(right ? ButLevelLRightEye : ButLevelLeftEye);
    SetText(right ? TextLevelRightEye : TextLevelLeftEye,
            HourAndNumber(right ? SSData::EyeRightTime : SSData::EyeLeftTime, number));
}

// Serves both for repeating an eye and for going on to the other one.
void SSGameManagerBase::ButLevelLeftRightEyeTest(int eye) {
    SetActive(PanelLevelTest, false);
    OpenPanelLevelGame(eye);
}

// Turns an hour into a squint word, mirrored between the eyes. Hour 3 gives "外斜" for eye 0 and
// "内斜" for eye 1, and hour 9 the reverse. Hours 6 and 12 are vertical for either eye, and values
// outside 1 to 12, such as -1, give "--".
std::string SSGameManagerBase::DirectionWord(int eye, int hour) {
    if (hour == 6 || hour == 12) return "垂直斜视";
    const bool low = hour >= 1 && hour <= 5, high = hour >= 7 && hour <= 11;
    if (!low && !high) return "--";
    // The left eye squints outward towards the hours 1 to 5, the right eye inward.
    return (low == (eye == 0)) ? "外斜" : "内斜";
}

// Grades only inward and outward squints, so a vertical one gets "--" whatever its number. The
// scale falls as the number rises: 1 is "重度+", 5 is "中度" and 12 is "微小-".
std::string SSGameManagerBase::LevelDirectionResult(const std::string& word, int number) {
    static const char* const kDegrees[] = {"重度+", "重度", "重度-", "中度+", "中度", "中度-",
                                           "轻度+", "轻度", "轻度-", "微小+", "微小", "微小-"};
    if ((word != "内斜" && word != "外斜") || number < 1 || number > 12) return "--";
    return kDegrees[number - 1];
}

// Works out the words for both eyes, shows them and keeps a copy in _config. The direction words
// come first because the degree depends on them.
void SSGameManagerBase::ButtonLevelTest() {
    Engine::Log::Info(Format::Format("记录时间点:左{0}右{1}", SSData::EyeLeftTime, SSData::EyeRightTime));
    Engine::Log::Info(Format::Format("记录数字点:左{0}右{1}", SSData::EyeLeftNumber, SSData::EyeRightNumber));
    SetActive(PanelLevelResult, true);
    const std::string leftWord = DirectionWord(0, SSData::EyeLeftTime);
    const std::string rightWord = DirectionWord(1, SSData::EyeRightTime);
    const std::string leftDegree = LevelDirectionResult(leftWord, SSData::EyeLeftNumber);
    const std::string rightDegree = LevelDirectionResult(rightWord, SSData::EyeRightNumber);
    SetText(TextDirectionResultLeft, leftWord);
    SetText(TextDirectionResultRight, rightWord);
    SetText(TextLevelResultLeft, leftDegree);
    SetText(TextLevelResultRight, rightDegree);
    // The values are matched to the SSConfig fields by position, right eye first, so a change of
    // field order must be repeated here. A missing answer is kept as the text "-1".
    _config =
        SSConfig{std::to_string(SSData::EyeRightTime), std::to_string(SSData::EyeRightNumber), rightWord, rightDegree,
                 std::to_string(SSData::EyeLeftTime),  std::to_string(SSData::EyeLeftNumber),  leftWord,  leftDegree};
}

void SSGameManagerBase::EnterScene(const std::string& scene) const {
    // Does nothing when the package request object is not alive.
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage(scene);
}

void SSGameManagerBase::BtnLevelResult() {
    EnterScene("Strabismus");
}

// Leaves SSData untouched, unlike LoadScene.
void SSGameManagerBase::BackNative() {
    EnterScene("HomePage");
}

void SSGameManagerBase::LoadScene() {
    // The answers are static and would outlive the scene, so they are cleared before it is loaded
    // again.
    SSData::Clear();
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}
