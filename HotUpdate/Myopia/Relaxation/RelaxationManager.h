#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaTimer.h"
#include "HotUpdate/Myopia/MyopiaCommon/VRCountController.h"
#include "HotUpdate/Myopia/Relaxation/RelaxationConfig.h"

#include <memory>
#include <vector>

// The blur-flip relaxation: a picture of a random skin shows small, then large, in turns, through the blur material
// at the strength of the chosen level. With a course controller the training runs for its time and ends on the end
// panel, while the pictures go on beneath it.
class RelaxationManager : public Engine::Component {
public:
    static constexpr const char* kStallKey = "RelaxationStall";

    std::vector<std::shared_ptr<Engine::Sprite>> _sprites;
    RelaxationConfig Config;
    // Its value is the index into Config.Stalls.
    Engine::Handle<Engine::Dropdown> DropdownStall;
    Engine::Handle<Engine::Image> SmarIcon;
    Engine::Handle<Engine::Image> BigIcon;
    // The blur: "_BlurSize" and "_Color".
    std::shared_ptr<Engine::Material> Material;
    Engine::Handle<Engine::GameObject> MainPanel;
    Engine::Handle<Engine::GameObject> SelectPanel;
    Engine::Handle<Engine::GameObject> PracticePanel;
    Engine::Handle<Engine::GameObject> OverPanel;
    Engine::Handle<Engine::GameObject> GamePanel;
    Engine::Handle<VRCountController> VRController;
    float timer = 0.0f;
    Engine::Handle<Engine::Text> TextCountDown;
    Engine::Color color1 = Engine::Color::white;
    Engine::Color color2 = Engine::Color::white;

    void Start() override;
    void Update() override;

    void StartBtnOnClick();
    void StartRelaxation();
    Engine::Routine StartTrainImage();
    void ButtonLoadVR();
    void OverYesBtnOnClick();
    void OverNoBtnOnClick();

private:
    MyopiaTimer _timer;
};
