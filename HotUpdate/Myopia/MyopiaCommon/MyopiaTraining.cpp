/*
 * Carries a training from its menu to its end panel. A start by hand hands over to the course
 * controller, whose countdown calls back into StartRelaxation, while a course start skips menu and
 * countdown. From then on the per-frame Update adds up the time until the end panel appears.
 */
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaTraining.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Time.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

void MyopiaTraining::Start() {
    if (Engine::Text* text = TextCountDown.Get()) text->SetText(Engine::Format::Shortest(TrainTime()));
    const std::string scene = UtilityTool::ScenesUtility::GetActiveScene();
    // The controller's Awake has already cleared IsGameMain when a course is under way, so this
    // lets just a course's split-screen scene start by itself.
    if (GameStatic::IsGameMain || scene.find("VR") == std::string::npos) return;
    Show(MainPanel, false);
    Show(SelectPanel, false);
    Show(PracticePanel, true);
    if (VRCountController* c = VRController.Get()) c->StartCoroutine(c->SetCountDownEndState());
    StartRelaxation();
}

// MainPanel is left as it is. Without a controller this just switches panels, and the caller has
// to start the pictures.
void MyopiaTraining::StartBtnOnClick() {
    Show(SelectPanel, false);
    Show(PracticePanel, true);
    if (VRCountController* c = VRController.Get()) {
        // The countdown lasts many seconds, so the callback holds a handle and does nothing if the
        // training is gone by then.
        c->StartBtnOnClick([self = Engine::Handle<MyopiaTraining>(this)] {
            if (self) self->StartRelaxation();
        });
    }
}

bool MyopiaTraining::AdvanceTraining() {
    if (!VRController.Alive() || !Active(GamePanel)) return false;
    const bool up = _timer.Advance(timer, Engine::Time::DeltaTime(), TrainTime(), TextCountDown.Get());
    // TrainOver starts a new end countdown at each call, so it must not run again while the end
    // panel is up.
    if (up && !Active(OverPanel)) {
        Show(OverPanel, true);
        VRController->TrainOver();
    }
    return true;
}

void MyopiaTraining::Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(shown);
}

bool MyopiaTraining::Active(const Engine::Handle<Engine::GameObject>& object) {
    const Engine::GameObject* go = object.Get();
    return go && go->ActiveInHierarchy();
}
