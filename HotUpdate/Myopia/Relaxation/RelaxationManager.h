#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaTraining.h"
#include "HotUpdate/Myopia/Relaxation/RelaxationConfig.h"

#include <memory>

// The blur-flip relaxation: a picture of a random skin shows small, then large, in turns, through the blur material
// at the strength of the chosen level. With a course controller the training runs for its time and ends on the end
// panel, while the pictures go on beneath it.
class RelaxationManager : public MyopiaTraining {
public:
    static constexpr const char* kStallKey = "RelaxationStall";

    RelaxationConfig Config;
    // Its value is the index into Config.Stalls.
    Engine::Handle<Engine::Dropdown> DropdownStall;
    Engine::Handle<Engine::Image> SmarIcon;
    Engine::Handle<Engine::Image> BigIcon;
    // The blur: "_BlurSize" and "_Color".
    std::shared_ptr<Engine::Material> Material;

    void Start() override;

    void StartRelaxation() override;
    Engine::Routine StartTrainImage();
    void ButtonLoadVR();
    void OverYesBtnOnClick();
    void OverNoBtnOnClick();

protected:
    float TrainTime() const override { return Config.TrainTime; }
};
