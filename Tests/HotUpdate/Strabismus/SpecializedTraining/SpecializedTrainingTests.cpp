/*
 * Plays the numbered-line training in its flat and split-screen scenes through the UI and checks
 * the pictures, voices, progress bar and stored results. The shared fixture caches the skin bundle
 * first, and the derived fixtures then enter their scene. A test sets eye and layout, starts the
 * run, advances time with RunFor and reads the scene's manager. Choosing a number at the
 * settlement writes the result to Prefs, under a T_S_ key for the flat form and a TSVR_ key for
 * the split-screen form.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GM_2.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GM_VR.h"
#include "HotUpdate/Strabismus/SpecializedTraining/SpecializedTrainingScenes.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"
#include "Scripts/Model/SingletonManager/BundleManager.h"
#include "Tests/HotUpdate/Strabismus/SkinFixture.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Lumora::Testing {
namespace {

constexpr const char* kSkin = "universalskin_fruit";

class NumberedLineTest : public SceneTest {
protected:
    NumberedLineTest()
        : SceneTest(Stage{.Width = 1920, .Height = 1080, .Register = RegisterSpecializedTrainingScenes}) {}

    void SetUp() override {
        SceneTest::SetUp();
        CacheBundle(kSkin, SkinBundle(16));
    }

    // The set-up with the eye and the layout, then the hint's start.
    void StartWith(int eye, int layout) {
        // Eye 0 is the left and 1 the right; the layout is also the index of the line that is
        // played.
        UiDriver::Find("UICanvas/PanelMain/DropdownEye")->GetComponent<Engine::Dropdown>()->SetValue(eye);
        UiDriver::Find("UICanvas/PanelMain/DropdownTime")->GetComponent<Engine::Dropdown>()->SetValue(layout);
        ASSERT_TRUE(Ui().Click("UICanvas/PanelMain/BtnPlay"));
        ASSERT_TRUE(Ui().Click("UICanvas/PanelEyeHint/BtnEyeStart"));
    }
    void ChooseNumber(int n) {
        // A failed ASSERT_TRUE ends only this helper, so the calling test carries on with its next
        // statement.
        ASSERT_TRUE(Ui().Click("UICanvas/PanelSettlement/ToggleManager/Number" + std::to_string(n)));
    }
    static Engine::Button* Confirm() {
        return UiDriver::Find("UICanvas/PanelSettlement/BtnSettlement")->GetComponent<Engine::Button>();
    }
};

class NumberedLineFlatTest : public NumberedLineTest {
protected:
    void SetUp() override {
        NumberedLineTest::SetUp();
        Enter(SpecializedTrainingScenes::kFlat);
    }
    // Looks the manager up on each call, because confirming a result loads the scene again and a
    // reference taken before that belongs to the old scene.
    static ST_GM_2& Flat() { return *UiDriver::Find("Managers")->GetComponent<ST_GM_2>(); }
};

TEST_F(NumberedLineFlatTest, PicturesAppearNumberedAlongTheLineAndTheBarIsFullAtTheLastOne) {
    StartWith(1, 0);
    ST_GM_2& m = Flat();
    const size_t n = m.ItemCount();
    ASSERT_EQ(n, 8u);
    EXPECT_EQ(Heard(ST_GMBase::kReadyVoice), 1u);
    EXPECT_EQ(Ui().TextOf("UICanvas/PanelGame/ImageGameCount/TextGameCount"), "1次");
    for (size_t k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        Engine::GameObject* item = m.Items()[k]->GetGameObject();
        EXPECT_EQ(item->Name(), std::to_string(k));
        EXPECT_EQ(Ui().TextOf("UICanvas/LinesCanvas/" + std::to_string(k) + "/Number"), std::to_string(k));
        EXPECT_TRUE(item->ActiveSelf()) << "shown by now, and kept";
        // The last picture has no successor to check and no wait after it, so for 8 pictures the
        // loop ends 7 intervals after the start.
        if (k + 1 < n) {
            EXPECT_FALSE(m.Items()[k + 1]->GetGameObject()->ActiveSelf());
            RunFor(m.EveryImageTime);
        }
    }
    // The spoken numbers: none for point 0, clip p - 1 for point p.
    EXPECT_EQ(Heard("0"), 0u);
    EXPECT_EQ(Heard("1"), 1u);
    EXPECT_EQ(Heard("7"), 1u);

    // Each 0.1 s step of the bar waits for a frame past it, so the bar runs a little behind the pictures.
    const double lastShown = m.EveryImageTime * static_cast<double>(n - 1);
    EXPECT_LT(m.ProgressBar()->FillAmount(), 1.0f);
    EXPECT_GT(m.ProgressBar()->FillAmount(), 0.8f);
    // A quarter of 7 intervals is 1.75 intervals more, which gives the bar time to catch up with
    // the pictures.
    RunFor(lastShown * 0.25);
    EXPECT_FLOAT_EQ(m.ProgressBar()->FillAmount(), 1.0f);
    RunFor(m.EveryImageTime);
    EXPECT_TRUE(Ui().IsVisible("UICanvas/PanelSettlement"));
}

TEST_F(NumberedLineFlatTest, TheResultOfTheRightEyeIsStoredAndShownAtTheNextSettlement) {
    StartWith(1, 1);
    ST_GM_2& m = Flat();
    // Each picture gets one full interval, the last one included, before the settlement opens; the
    // extra 0.1 s carries the run past that boundary.
    RunFor(m.EveryImageTime * static_cast<double>(m.ItemCount()) + 0.1);
    ASSERT_TRUE(Ui().IsVisible("UICanvas/PanelSettlement"));
    EXPECT_EQ(Heard("右眼专项训练结束"), 1u);
    EXPECT_EQ(Ui().TextOf("UICanvas/PanelSettlement/Title"),
              "请选择本次<color=#FF8D1A>右眼</color>挑战成功的<color=#FF8D1A>最大极限</color>数字");
    // T_S_21 is the slot for the result before this one, so it holds dashes on a first run.
    EXPECT_EQ(Ui().TextOf("UICanvas/PanelSettlement/T_S_21"), "数字--");
    EXPECT_FALSE(Confirm()->IsInteractable()) << "no number chosen yet";
    ChooseNumber(3);
    // The result is stored as soon as a number is chosen, before the confirm button is clicked.
    // The last digit of the key is the layout: layout 1 gives T_S_31 here, and layout 2 gives
    // TSVR_32 in the split-screen test.
    EXPECT_EQ(Engine::Prefs::GetString("T_S_31"), "数字3");
    EXPECT_EQ(Ui().TextOf("UICanvas/PanelSettlement/T_S_31"), "数字3");
    EXPECT_TRUE(Confirm()->IsInteractable());
    ASSERT_TRUE(Ui().Click("UICanvas/PanelSettlement/BtnSettlement"));
    Step();

    // The scene again, with the stored eye and line, and the result beside the next one.
    EXPECT_EQ(UiDriver::Find("UICanvas/PanelMain/DropdownEye")->GetComponent<Engine::Dropdown>()->Value(), 1);
    EXPECT_EQ(UiDriver::Find("UICanvas/PanelMain/DropdownTime")->GetComponent<Engine::Dropdown>()->Value(), 1);
    StartWith(1, 1);
    RunFor(Flat().EveryImageTime * static_cast<double>(Flat().ItemCount()) + 0.1);
    // The 3 stored under T_S_31 by the first run now stands in the earlier-result slot, before any
    // number is chosen for this run.
    EXPECT_EQ(Ui().TextOf("UICanvas/PanelSettlement/T_S_21"), "数字3");
    EXPECT_EQ(Engine::Prefs::GetString("TSVR_31", "none"), "none") << "the split-screen form keeps its own";
}

TEST_F(NumberedLineFlatTest, AOnePointLineFillsItsBarAndASecondStartIsIgnored) {
    // The line is cut to one point before the start, because the start builds the items from it.
    // Index 1 matches the layout passed to StartWith.
    ST_Line* line = Flat().sT_TimeLine->sT_Lines[1].Get();
    line->LineStar.resize(1);
    StartWith(0, 1);
    ASSERT_EQ(Flat().ItemCount(), 1u);
    // With one point there is no interval between first and last, so the bar has to fill almost at
    // once.
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Flat().ProgressBar()->FillAmount(), 1.0f);
    // Calls the button's handler directly, to reach it a second time while the run is already
    // going.
    Flat().BtnEyeStart();
    EXPECT_EQ(Flat().ItemCount(), 1u) << "no second line";
    EXPECT_EQ(Heard(ST_GMBase::kReadyVoice), 1u);
}

class NumberedLineSplitScreenTest : public NumberedLineTest {
protected:
    void SetUp() override {
        NumberedLineTest::SetUp();
        Enter(SpecializedTrainingScenes::kSplitScreen);
    }
    static ST_GM_VR& VR() { return *UiDriver::Find("Managers")->GetComponent<ST_GM_VR>(); }
};

TEST_F(NumberedLineSplitScreenTest, OnlyTheTrainedEyeSeesThePassAfterTheCountdownAndItsResultIsKeptApart) {
    StartWith(0, 2);
    ST_GM_VR& m = VR();
    // The default of -1 tells a missing entry from a stored skin 0.
    EXPECT_EQ(Engine::Prefs::GetInt("STVR_DropdownSkin", -1), 0);
    ASSERT_EQ(m.ItemCount(), 7u);
    // Both cameras draw the same layer until the countdown is over, so both eyes see the count;
    // only the raster is limited to the trained eye from the start.
    EXPECT_EQ(m.LCamera->CullingMask(), 1);
    EXPECT_EQ(m.RCamera->CullingMask(), 1);
    EXPECT_TRUE(m.EyeRasters[0]->ActiveSelf());
    EXPECT_FALSE(m.EyeRasters[1]->ActiveSelf()) << "the other eye's raster is shut out";
    EXPECT_EQ(m.GameCanvas->WorldCamera.Get(), m.LCamera.Get());

    const double place = m.SoundClips.WaitSeconds(SplitScreenCountdown::kPlaceVoice);
    // The count follows the placing voice and takes 12 s. At 11.5 s it shows 1, and the remaining
    // 0.5 s plus the get-ready voice lead into the pass; the 0.05 s further down steps just past
    // that moment.
    RunFor(place + 11.5);
    EXPECT_EQ(m.StartRenderer->Sprite()->Name(), "1");
    EXPECT_EQ(m.RCamera->CullingMask(), 1) << "both eyes through the count";
    EXPECT_FALSE(m.Items()[0]->GetGameObject()->ActiveSelf());
    RunFor(0.5 + m.SoundClips.WaitSeconds(ST_GMBase::kReadyVoice) + 0.05);
    EXPECT_EQ(m.LCamera->CullingMask(), 1);
    // A mask of 0 selects no layer, so the right camera draws none of the scene's objects while
    // the left keeps its mask of 1.
    EXPECT_EQ(m.RCamera->CullingMask(), 0);
    EXPECT_TRUE(m.Items()[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(m.StartRenderer->GetGameObject()->ActiveSelf());

    // Every point lies in the left eye's view.
    const float halfWidth = m.LCamera->OrthographicSize() * m.LCamera->Aspect();
    for (const auto& item : m.Items()) EXPECT_LT(std::abs(item->GetTransform()->Position().x), halfWidth);

    // Seven points take seven intervals; the 0.05 s already run past the start of the pass covers
    // the boundary.
    RunFor(m.EveryImageTime * 7.0);
    ASSERT_TRUE(Ui().IsVisible("UICanvas/PanelSettlement"));
    EXPECT_EQ(Heard(ST_GM_VR::kEndVoice), 1u);
    // Unlike in the flat form, the result can be confirmed here before a number is chosen.
    EXPECT_TRUE(Confirm()->IsInteractable());
    EXPECT_EQ(Ui().TextOf("UICanvas/PanelSettlement/BtnSettlement"), "确认左眼数据");
    ChooseNumber(5);
    EXPECT_EQ(Engine::Prefs::GetString("TSVR_32"), "数字5");
    // The flat form's key for the same layout stays unset, so the two forms do not overwrite each
    // other's results.
    EXPECT_EQ(Engine::Prefs::GetString("T_S_32", "none"), "none");
    ASSERT_TRUE(Ui().Click("UICanvas/PanelSettlement/BtnSettlement"));
    Step();
    EXPECT_TRUE(Ui().IsVisible("UICanvas/PanelMain"));
}

}  // namespace
}  // namespace Lumora::Testing
