#pragma once

#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainManager.h"

#include <memory>
#include <vector>

// The split-screen form: a 12-second countdown before the first picture, the training drawn through the chosen eye's
// camera only, and an end panel instead of opening again.
class AstiTrainManagerVR : public AstiTrainManager {
public:
    static constexpr int kCountdown = 12;

    // 0 sets how long the introduction stays.
    std::vector<std::shared_ptr<Engine::AudioClip>> PracticeAudios;
    // 0 introduction, 1 countdown, 2 training.
    std::vector<Engine::Handle<Engine::GameObject>> PracticeTips;
    Engine::Handle<Engine::Image> CountDownCircle1;
    Engine::Handle<Engine::Image> CountDownCircle2;
    // Named "1" to "12".
    std::vector<Engine::Handle<Engine::GameObject>> Nums;
    Engine::Handle<Engine::Camera> CameraLeft;
    Engine::Handle<Engine::Camera> CameraRight;
    Engine::Handle<Engine::Canvas> Canvas;
    Engine::Handle<Engine::GameObject> UICanvas2;
    Engine::Handle<Engine::GameObject> OverPanel;

    void OnClickStartPractice() override;
    Engine::Routine StartCountdown();
    void TrainOver();
    void OverYesBtnOnClick();
    void OnClickHomeUI();

    // The camera of the eye being trained.
    Engine::Camera* EyeCamera() const { return _eye != 0 ? CameraRight.Get() : CameraLeft.Get(); }

protected:
    // The first picture waits for the countdown; the later ones follow the one before.
    bool StartsAtOnce() const override { return _picIndex > 0; }
    Engine::Routine Finish() override;
};
