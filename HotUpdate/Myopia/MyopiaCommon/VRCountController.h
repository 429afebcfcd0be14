#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The split-screen course controller of the myopia headset trainings: the countdown before a training started by
// hand, the stored eye applied to the training's canvas (an eye that is not trained sees nothing of it), the end
// panel that counts down and moves on by itself, and the stored flag that makes the next headset training start
// straight into training.
class VRCountController : public Engine::Component {
public:
    // What follows a training; 0 to 3 are also the names of the scenes they enter.
    enum class AutoSceneType { AdjustVRAuto = 0, BroadenHorizonsVRAuto, LightWaveVRAuto, RelaxationVRAuto, Local, End };
    static constexpr int kSceneTypes = 6;

    static constexpr const char* kEyeKey = "MyopiaEye";
    static constexpr const char* kAutoKey = "isAuto";
    static constexpr int kCountFrom = 12;
    static constexpr const char* kOverHead = "本次训练已完成\n";
    static constexpr std::array<const char*, kSceneTypes> kOverTexts{"即将进入调节能力训练", "即将进入扩视野运动",
                                                                     "即将进入光波牵引训练", "即将进入翻转拍训练",
                                                                     "当前课程即将再次开始", "即将自动退出VR模式"};
    static constexpr std::array<const char*, 4> kSceneNames{"AdjustVRAuto", "BroadenHorizonsVRAuto", "LightWaveVRAuto",
                                                            "RelaxationVRAuto"};

    // 0 the introduction, 1 the countdown, 2 the training.
    std::vector<Engine::Handle<Engine::GameObject>> PracticeTips;
    // Only the length of clip 0 is used: how long the introduction stays.
    std::vector<std::shared_ptr<Engine::AudioClip>> PracticeAudios;
    // One per count, named "1" to "12".
    std::vector<Engine::Handle<Engine::GameObject>> Nums;
    Engine::Handle<Engine::Image> CountDownCircle1;
    Engine::Handle<Engine::Image> CountDownCircle2;
    // The canvas that holds the training.
    Engine::Handle<Engine::Canvas> Canvas;
    // The raster layer behind the training: drawn through the same eye camera(s) as the training, and hidden until
    // the eye is applied, so it never reaches an eye that is shut out.
    Engine::Handle<Engine::Canvas> RasterCanvas;
    // 0 both eyes, 1 left, 2 right.
    int eye = 0;
    Engine::Handle<Engine::Camera> CameraLeft;
    Engine::Handle<Engine::Camera> CameraRight;
    // The split-screen layer, shown from the countdown to the end of the training. Its training tip has a child
    // "Left" and "Right" per half: the half of an eye that is shut out is hidden with the training.
    Engine::Handle<Engine::GameObject> Cavas2;
    Engine::Handle<Engine::Text> TimeCountText;
    Engine::Handle<Engine::Text> TimeTextLeft;
    Engine::Handle<Engine::Text> TimeTextRight;
    Engine::Handle<Engine::Text> TextDesLeft;
    Engine::Handle<Engine::Text> TextDesRight;
    int AutoTimeCount = 5;
    AutoSceneType NextSceneName = AutoSceneType::End;
    // Indexed by NextSceneName.
    std::vector<std::shared_ptr<Engine::AudioClip>> EndAudios;
    Engine::Handle<Engine::AudioSource> EndAudioSource;

    // The stored eye, 0 when none is stored.
    static int StoredEye();
    // The end text of a value: the head line and what comes next.
    static std::string OverText(AutoSceneType next);

    void Awake() override;

    void SetEyes(int eyes);
    Engine::Routine StartCountdown(std::function<void()> recall);
    void StartBtnOnClick(std::function<void()> recall);
    Engine::Routine SetCountDownEndState();
    void RefreshCam();
    Engine::Routine RefreshCamRoutine();
    void TrainOver();
    void SetOverDesText();
    Engine::Routine TrainOverRoutine();
    void OverYesBtnOnClick();
    void OverNoBtnOnClick() {}
    void HomeBtnOnClick();

private:
    // Both canvases drawn through `camera` alone, or in world space where every eye camera sees them.
    void DrawThrough(Engine::Camera* camera);
    void DrawInWorld();
    // The training tip's halves: the one of an eye that is shut out hidden.
    void ShowTipHalves(int eyes);

    // The yes button and the countdown both lead here; only the first of them in an end moves on.
    bool _stepTaken = false;
};
