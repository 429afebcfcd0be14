#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Myopia/Adjust/AdjustConfig.h"
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaTraining.h"

#include <memory>

// The accommodation training: a picture of a random skin, in one of two colours, grows and shrinks in a loop with a
// sound at each turn. With a course controller the training runs for its time and ends on the end panel.
class AdjustManager : public MyopiaTraining {
public:
    AdjustConfig Config;
    Engine::Handle<Engine::Image> ImageIcon;
    Engine::Handle<Engine::AudioSource> AudioSource;
    std::shared_ptr<Engine::AudioClip> BigClip;
    std::shared_ptr<Engine::AudioClip> SmallClip;

    void Update() override;

    void StartRelaxation() override;
    void StartTrainImage();
    void LoadSceneVR(bool isVR);
    void LoadScene();

protected:
    float TrainTime() const override { return Config.TrainTime; }

private:
    void Play(const std::shared_ptr<Engine::AudioClip>& clip);
};
