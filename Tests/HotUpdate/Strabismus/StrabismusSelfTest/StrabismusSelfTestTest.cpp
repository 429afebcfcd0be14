/*
 * Gives the self-test tests their shared steps: finding the scene's manager, working out a run's
 * length from its clips and step times, and tapping through the panels. MarkDirection ends on the
 * direction choice; RunLevel starts at the degree instructions and ends on the number choice,
 * where MarkNumber taps.
 */
#include "Tests/HotUpdate/Strabismus/StrabismusSelfTest/StrabismusSelfTestTest.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/StrabismusSelfTestScenes.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {

StrabismusSelfTestTest::StrabismusSelfTestTest()
    : SceneTest(Stage{.Width = 1920, .Height = 1080, .Register = RegisterStrabismusSelfTestScenes}) {}

SSGameManagerBase& StrabismusSelfTestTest::Manager() {
    Engine::GameObject* managers = UiDriver::Find("Managers");
    EXPECT_NE(managers, nullptr);
    return *managers->GetComponent<SSGameManagerBase>();
}

double StrabismusSelfTestTest::DirectionRunSeconds() {
    SSGameManagerBase& m = Manager();
    return m.SoundClips.WaitSeconds(SSGameManagerBase::kReadyVoice) +
           m.EveryDirectionTime * static_cast<double>(m.TimeMangerList.size());
}

double StrabismusSelfTestTest::LevelRunSeconds() {
    SSGameManagerBase& m = Manager();
    // With twelve pictures and 5 s a step, for example, this is the voice plus 5 * 13 = 65 s.
    return m.SoundClips.WaitSeconds(SSGameManagerBase::kReadyVoice) +
           m.EveryLevelTime * static_cast<double>(m.TimeMangerList.size() + 1);
}

void StrabismusSelfTestTest::MarkDirection(int eye, int hour) {
    // The first eye is chosen on the main panel; a later one is chosen on the direction choice,
    // whose buttons have other names.
    if (Shows("UICanvas/PanelDirectionMain")) {
        ASSERT_TRUE(Ui().Click(eye == 0 ? "UICanvas/PanelDirectionMain/BtnLeftEye"
                                        : "UICanvas/PanelDirectionMain/BtnRightEye"));
    } else {
        const std::string panel = "UICanvas/PanelDirectionGame/PanelDirectionTest/";
        ASSERT_TRUE(Ui().Click(panel + (eye == 0 ? "BtnLeftEyeTest" : "BtnRightEyeTest")));
    }
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionGame/PanelEyeDirection/BtnStart"));
    // No split-screen countdown is included, so this wait suits scenes where the run starts at the
    // tap.
    RunFor(DirectionRunSeconds() + 0.1);
    ASSERT_TRUE(Shows("UICanvas/PanelDirectionGame/PanelDirectionTest"));
    const std::string button = hour == 20 ? "HourNone" : "Hours/Hour" + std::to_string(hour);
    ASSERT_TRUE(Ui().Click("UICanvas/PanelDirectionGame/PanelDirectionTest/" + button));
}

// A failed ASSERT_TRUE returns from this helper alone; the calling test carries on.
void StrabismusSelfTestTest::RunLevel() {
    ASSERT_TRUE(Ui().Click("UICanvas/PanelLevelGame/EyelLevel/BtnStart"));
    RunFor(LevelRunSeconds() + 0.1);
    ASSERT_TRUE(Shows("UICanvas/PanelLevelTest"));
}

void StrabismusSelfTestTest::MarkNumber(int number) {
    ASSERT_TRUE(Ui().Click("UICanvas/PanelLevelTest/Numbers/Number" + std::to_string(number)));
}

}  // namespace Lumora::Testing
