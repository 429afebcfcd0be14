// The flat training: the set-up panels, the angle toggles and their captions, the turn of the pictures, the pictures
// each type trains, the timing of a cycle and the training opening again at the end.
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainScenes.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Tests/HotUpdate/Enlightenment/AstiTrain/AstiTrainTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

namespace P = AstiPaths;

// Every test enters the flat scene itself. Those that loop over cases call Open again on each
// pass, so each case starts from the eye panel with a new manager.
class AstiFlat : public AstiTrainTest {
protected:
    void Open() { Enter(AstiTrainScenes::kFlat); }
    // One alpha per item in the order of astiTrainItems, which is also the order in which a cycle
    // lights them, so a whole cycle state can be compared as one vector.
    static std::vector<float> Alphas() {
        std::vector<float> alphas;
        for (const auto& item : Manager().astiTrainItems) alphas.push_back(item->Alpha());
        return alphas;
    }
    static Engine::Color AngleColor(int angle) {
        return UiDriver::Find(P::Angle(angle) + "/SingleAngles/AngleNumTxt")->GetComponent<Engine::Text>()->Color();
    }
};

TEST_F(AstiFlat, TheSetUpGoesEyeTypeAngleHintWithThirtySevenAnglesAndTheEyesHints) {
    for (int eye : {0, 1}) {
        SCOPED_TRACE(eye);
        Open();
        EXPECT_TRUE(UiDriver::Shown(P::Root + "/SelectEyesObj"));
        ASSERT_TRUE(Ui().Click(P::Root + "/SelectEyesObj/Eye" + std::to_string(eye)));
        EXPECT_TRUE(UiDriver::Shown(P::Root + "/SelectTypeObj"));
        ASSERT_TRUE(Ui().Click(P::Root + "/SelectTypeObj/Type0"));
        EXPECT_TRUE(UiDriver::Shown(P::Root + "/PracticeObj"));
        Engine::Transform* toggles = UiDriver::Find(P::Root + "/PracticeObj/ToggleConent")->GetTransform();
        // From 0 to 180 degrees in steps of 5, both ends included: 180 / 5 + 1 = 37. Child i
        // carries the angle i * 5, so the last, i = 36, is named 180. The angle paths of the other
        // tests rest on these names.
        ASSERT_EQ(toggles->ChildCount(), 37);
        for (int i = 0; i < 37; ++i) {
            EXPECT_EQ(toggles->GetChild(i)->GetGameObject()->Name(), std::to_string(i * 5));
            EXPECT_EQ(Ui().TextOf(P::Angle(i * 5) + "/SingleAngles/AngleNumTxt"), std::to_string(i * 5));
        }
        // The hint objects are named by eye index, and exactly the chosen eye's one may show, here
        // and again on the next panel.
        EXPECT_EQ(UiDriver::Shown(P::Root + "/PracticeObj/PracticeTrainTra/0"), eye == 0);
        EXPECT_EQ(UiDriver::Shown(P::Root + "/PracticeObj/PracticeTrainTra/1"), eye == 1);
        ASSERT_TRUE(Ui().Click(P::Angle(60)));
        ASSERT_TRUE(Ui().Click(P::Root + "/PracticeObj/ButNext"));
        EXPECT_TRUE(UiDriver::Shown(P::Root + "/EyeShowObj"));
        EXPECT_EQ(UiDriver::Shown(P::Root + "/EyeShowObj/EyeShowTrainTra/0"), eye == 0);
        EXPECT_EQ(UiDriver::Shown(P::Root + "/EyeShowObj/EyeShowTrainTra/1"), eye == 1);
    }
}

TEST_F(AstiFlat, ChoosingAnAngleLightsItsTextAndTheChosenOrAnOffToggleChangesNothing) {
    Open();
    ASSERT_TRUE(Ui().Click(P::Root + "/SelectEyesObj/Eye0"));
    ASSERT_TRUE(Ui().Click(P::Root + "/SelectTypeObj/Type1"));
    Step();
    ASSERT_TRUE(Ui().Click(P::Angle(35)));
    EXPECT_EQ(Manager()._practice, 35);
    EXPECT_EQ(AngleColor(35), AstiTrainManager::kAngleOn);
    ASSERT_TRUE(Ui().Click(P::Angle(120)));
    EXPECT_EQ(Manager()._practice, 120);
    EXPECT_EQ(AngleColor(35), AstiTrainManager::kAngleOff);
    EXPECT_EQ(AngleColor(120), AstiTrainManager::kAngleOn);
    // Again on the chosen one, or a toggle that is off: nothing.
    ASSERT_TRUE(Ui().Click(P::Angle(120)));
    // The handler is called directly because a click would first turn the toggle on. Toggle 35
    // went off when 120 was chosen, so this is the call a toggle makes on losing its mark, and it
    // must not bring the practice angle back to 35.
    Manager().OnClickToggle(UiDriver::Find(P::Angle(35))->GetComponent<Engine::Toggle>());
    EXPECT_EQ(Manager()._practice, 120);
    EXPECT_EQ(AngleColor(120), AstiTrainManager::kAngleOn);
    EXPECT_EQ(AngleColor(35), AstiTrainManager::kAngleOff);
}

TEST_F(AstiFlat, NextWithoutAnAngleOnlyLogsAndRebuiltTogglesForgetTheAngle) {
    Open();
    ClearLogs();
    // With -1 Choose skips the angle tap and still presses next. Start would not do here, since it
    // goes on to press a button on the panel that must stay hidden.
    Choose(1, 0, -1);
    EXPECT_TRUE(UiDriver::Shown(P::Root + "/PracticeObj"));
    EXPECT_FALSE(UiDriver::Shown(P::Root + "/EyeShowObj"));
    EXPECT_EQ(LogCount("没选择-1"), 1u);

    ASSERT_TRUE(Ui().Click(P::Angle(90)));
    // The Step after this is needed: the old toggles go only at the end of the frame. Without it
    // the count below would take in both sets, and the remembered toggle could still be alive.
    Manager().SetPractice();  // the toggles made again: the angle chosen went with the old ones
    Step();
    EXPECT_EQ(Manager()._practice, -1);
    EXPECT_FALSE(Manager()._toggle.Alive());
    EXPECT_EQ(UiDriver::Find(P::Root + "/PracticeObj/ToggleConent")->GetTransform()->ChildCount(), 37);
    ASSERT_TRUE(Ui().Click(P::Root + "/PracticeObj/ButNext"));
    EXPECT_FALSE(UiDriver::Shown(P::Root + "/EyeShowObj"));
    // The log was not cleared in between, so this second refusal brings the count to two.
    EXPECT_EQ(LogCount("没选择-1"), 2u);
}

TEST_F(AstiFlat, TheCaptionsFollowTheAngleAndTheCentreTurnsBackByIt) {
    struct Case {
        int Angle;
        std::string Left;
        std::string Right;
    };
    // The left caption is the angle plus 45 and the right one the angle plus 135: for 30 that
    // gives 75 and 165, for 180 it gives 225 and 315.
    for (const Case& c :
         {Case{0, "45°", "135°"}, Case{90, "135°", "225°"}, Case{180, "225°", "315°"}, Case{30, "75°", "165°"}}) {
        SCOPED_TRACE(c.Angle);
        Open();
        Start(0, 0, c.Angle);
        EXPECT_EQ(Ui().TextOf(P::Practice + "/AngleTextLeft"), c.Left);
        const Engine::Quaternion turn = UiDriver::Find(P::Practice + "/CenterTran")->GetTransform()->LocalRotation();
        const Engine::Quaternion expected = Engine::Quaternion::Euler(0.0f, 0.0f, -static_cast<float>(c.Angle));
        // A quaternion and its negative describe the same rotation, so the dot product may come
        // out near 1 or near -1. Its absolute value accepts both.
        EXPECT_NEAR(std::abs(Engine::Quaternion::Dot(turn, expected)), 1.0f, 1e-5f);
        // The left caption is read while the first picture is up, the right one only once the
        // second has come, so the run has to get past the first picture.
        RunThrough(20.0);  // the first picture's run, then the second picture's preparation
        EXPECT_EQ(ShownPicture(), 1);
        EXPECT_EQ(Ui().TextOf(P::Practice + "/AngleTextRight"), c.Right);
    }
}

TEST_F(AstiFlat, EachTypeTrainsItsThreePicturesAnnouncedInOrderThenOpensAgain) {
    struct Case {
        int Type;
        std::vector<int> Pictures;
    };
    // The two types share their first two pictures and differ in the third: picture 2 for type 0,
    // picture 3 for type 1.
    for (const Case& c : {Case{0, {0, 1, 2}}, Case{1, {0, 1, 3}}}) {
        SCOPED_TRACE(c.Type);
        Open();
        // The counts are taken before the start and compared as differences, so clips heard in the
        // first pass do not disturb the second.
        const size_t before2 = Heard("RunClip2");
        const size_t before4 = Heard("RunClip4");
        Start(1, c.Type, 45);
        EXPECT_EQ(RunThrough(59.0), c.Pictures);
        EXPECT_EQ(Heard("RunClip2"), before2 + 1);
        // These extra seconds carry the run past the last picture and its closing clip to the
        // point where the scene has loaded again.
        RunFor(6.0);
        EXPECT_EQ(Heard("RunClip4"), before4 + 1);
        // Opened again by name, in its first state.
        EXPECT_EQ(Rt().ActiveSceneName(), AstiTrainScenes::kFlat);
        EXPECT_TRUE(UiDriver::Shown(P::Root + "/SelectEyesObj"));
        EXPECT_FALSE(UiDriver::Shown(P::Practice));
    }
}

TEST_F(AstiFlat, ACycleLightsItemsOneASecondKeepingTheShownOnesDimThenHidesThem) {
    Open();
    Start(0, 0, 0);
    AstiTrainManager& m = Manager();
    const size_t n = m.astiTrainItems.size();
    ASSERT_EQ(n, 7u);
    // The sprites are dealt one per item, from the shuffled skins.
    for (size_t k = 0; k < n; ++k) EXPECT_EQ(m.astiTrainItems[k]->ImageIcon->Sprite(), m.SkinSprites[k]);
    EXPECT_EQ(Alphas(), std::vector<float>(n, 0.0f));
    const size_t clicks = Heard("Click0");
    // The extra hundredth puts every later reading just after a change instead of on it. The first
    // item lights one second after the announcement, at 2.5 s, and is read at 2.51 s.
    RunFor(1.5 + 0.01);  // the announcement
    for (size_t i = 0; i < n; ++i) {
        RunFor(1.0);
        // For i = 2 this builds 0.5, 0.5, 1, 0, 0, 0, 0: items already shown stay at half, the
        // current one is full and the rest are still hidden. The values are exact in binary, so
        // plain equality is enough.
        std::vector<float> expected(n, 0.0f);
        for (size_t j = 0; j < i; ++j) expected[j] = 0.5f;
        expected[i] = 1.0f;
        EXPECT_EQ(Alphas(), expected) << i;
        EXPECT_EQ(Heard("Click0"), clicks + i + 1);
    }
    RunFor(1.0);  // the (n + 1)th wait of the cycle
    EXPECT_EQ(Alphas(), std::vector<float>(n, 0.0f));
}

TEST_F(AstiFlat, TheBetweenCyclesClipPlaysOncePerPictureWithTwoCyclesAndNeverWithOne) {
    for (int cycles : {1, 2}) {
        SCOPED_TRACE(cycles);
        Open();
        // Set after the scene is entered, because a new scene brings a new manager, and before
        // Start, so that the whole run uses it.
        Manager().CircleSingle = cycles;
        const size_t before = Heard("RunClip3");
        Start(0, 1, 10);
        RunThrough(cycles == 1 ? 30.0 : 58.0);
        // The clip belongs to the gap between two cycles of one picture. One cycle has no gap, so
        // nothing is heard; two cycles have one gap, which over three pictures makes 3.
        EXPECT_EQ(Heard("RunClip3"), before + (cycles == 1 ? 0u : 3u));
    }
}

TEST_F(AstiFlat, StoppingTheRunHoldsThePictureAndTheSwitchEntersTheHeadsetForm) {
    Open();
    Start(0, 0, 0);
    // Three seconds is 1.5 s of announcement and 1.5 s of the cycle, so the first item is lit and
    // the second is not yet. A run that went on would soon change the alphas.
    RunFor(3.0);
    // The switch only files a request for the other scene. The flat scene is still loaded
    // afterwards, which is why its manager can be used below.
    ASSERT_TRUE(Ui().Click(P::Root + "/ButSwitch"));
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), AstiTrainScenes::kVR);
    const std::vector<float> held = Alphas();
    Manager().BackPractiveUI();
    // Ten seconds is longer than the rest of the cycle, so a run that had not stopped would have
    // lit the other items and hidden them all.
    RunFor(10.0);
    EXPECT_EQ(Alphas(), held);
    EXPECT_EQ(ShownPicture(), 0);
}

}  // namespace
}  // namespace Lumora::Testing
