#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Strabismus/SquintSpecialTrain/ST_GameManager.h"
#include "HotUpdate/Strabismus/SquintSpecialTrain/ST_item.h"
#include "HotUpdate/Strabismus/SquintSpecialTrain/SquintSpecialTrainScenes.h"
#include "Scripts/View/UiKit.h"
#include "Tests/HotUpdate/Strabismus/SkinFixture.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

class SquintTest : public SceneTest {
protected:
    SquintTest() : SceneTest(Stage{.Width = 1920, .Height = 1080, .Register = RegisterSquintSpecialTrainScenes}) {}
    void SetUp() override {
        SceneTest::SetUp();
        CacheBundle("universalskin_fruit", SkinBundle(16));
        Enter(SquintSpecialTrainScenes::kScene);
    }
    static ST_GameManager& M() { return *UiDriver::Find("Managers")->GetComponent<ST_GameManager>(); }
    static void Set(const char* dropdown, int value) {
        UiDriver::Find(std::string("UICanvas/PanelMain/") + dropdown)
            ->GetComponent<Engine::Dropdown>()
            ->SetValue(value);
    }
    // Eye, direction and stage in the set-up, then the set-up and start buttons.
    void Start(int eye, int direction, int stage) {
        Set("DropdownEye", eye);
        Set("DropdownDirection", direction);
        Set("DropdownStage", stage);
        ASSERT_TRUE(Ui().Click("UICanvas/PanelMain/BtnPlay"));
        ASSERT_TRUE(Ui().Click("UICanvas/PanelHint/BtnEyeStart"));
    }
    static Engine::Vector3 Picture() { return M().STItem->GetTransform()->Position(); }
    // The drawing area's corners: lower-left and upper-right.
    static std::array<Engine::Vector3, 4> Area() {
        return UiKit::RectOf(UiDriver::Find("UICanvas/PanelGame/Area"))->GetWorldCorners();
    }
};

// The indices a line of the sequence visits with `trips` out-and-back trips, and whether a step is a rest.
std::vector<int> LineVisits(int trips, int k) {
    std::vector<int> v{k};
    for (int r = 0; r < trips; ++r) {
        for (int i = k + 1; i < 12; ++i) v.push_back(i);
        for (int i = 10; i > k; --i) v.push_back(i);
        if (r + 1 < trips || k > 0) v.push_back(k);
    }
    return v;
}

TEST_F(SquintTest, RightEyeDirectionZeroRunsFromElevenOClockOutAndBackOnEachLineThenStartsAgain) {
    M().sT_Connets[0] = {1, 1, 1};
    Start(1, 0, 0);
    const ST_GameManager& m = M();
    const std::vector<int> visits = LineVisits(1, 0);
    ASSERT_EQ(m.Steps().size(), 3 * visits.size());
    for (size_t s = 0; s < m.Steps().size(); ++s) {
        EXPECT_EQ(m.Steps()[s].index, visits[s % visits.size()]) << s;
        EXPECT_EQ(m.Steps()[s].time, 2) << s;
    }
    EXPECT_EQ(m.Steps()[0].name, "ACount:第0轮0序列");

    // Line A, 11-5 from 11 o'clock: on the top edge a fifth of the width in, half the picture below it.
    const auto corners = Area();
    const float left = corners[0].x, bottom = corners[0].y, right = corners[2].x, top = corners[2].y;
    const Engine::Vector3 eleven = Picture();
    EXPECT_NEAR(eleven.x, left + (right - left) / 5.0f, 0.5f);
    EXPECT_NEAR(eleven.y, top - 50.0f, 0.5f);
    EXPECT_EQ(Heard("LineA"), 1u);
    RunFor(2.0 * 11 + 0.01);
    // Point 11 of 11-5: three fifths further, on the bottom edge.
    EXPECT_NEAR(Picture().x, left + (right - left) * 4.0f / 5.0f, 0.5f);
    EXPECT_NEAR(Picture().y, bottom + 50.0f, 0.5f);
    // Back through points 10 to 1, then line B, 10-4 from 10 o'clock, on the left edge a fifth of the height down.
    RunFor(2.0 * 11);
    EXPECT_EQ(Heard("LineB"), 1u);
    EXPECT_NEAR(Picture().x, left + 50.0f, 0.5f);
    EXPECT_NEAR(Picture().y, top - (top - bottom) / 5.0f, 0.5f);
    // Line C, then line A again.
    RunFor(2.0 * 22 + 2.0 * 22);
    EXPECT_EQ(Heard("LineC"), 1u);
    EXPECT_EQ(Heard("LineA"), 2u);
    EXPECT_NEAR(Picture().x, eleven.x, 0.5f);
    EXPECT_EQ(Heard("Rest"), 0u) << "one trip, no rest";
}

TEST_F(SquintTest, StageTwoSkipsOnePointPerZeroWhereverItStandsAndRestsAtItsStart) {
    M().sT_Connets[6] = {2, 0, 1};
    // Zeros at 1 and 7: two points skipped at the start of each line.
    M().sT_Times[2].times = {3, 0, 2, 2, 2, 2, 2, 0, 2, 2, 2, 2};
    Start(0, 0, 2);
    const ST_GameManager& m = M();
    const std::vector<int> a = LineVisits(2, 2), b = LineVisits(0, 2), c = LineVisits(1, 2);
    ASSERT_EQ(m.Steps().size(), a.size() + b.size() + c.size());
    for (size_t s = 0; s < a.size(); ++s) EXPECT_EQ(m.Steps()[s].index, a[s]) << s;
    EXPECT_EQ(m.Steps()[a.size()].index, 2) << "a line with no trips has its start step only";
    for (const StItem& step : m.Steps()) EXPECT_GE(step.index, 2);
    // Between the two trips of line A: the start point for 10 s with the rest voice; after the last, its table time.
    const size_t between = 1 + 9 + 8;
    EXPECT_EQ(m.Steps()[between].index, 2);
    EXPECT_EQ(m.Steps()[between].time, 10);
    EXPECT_TRUE(m.Steps()[between].audioClip);
    EXPECT_EQ(m.Steps()[a.size() - 1].time, 2);
    EXPECT_FALSE(m.Steps()[a.size() - 1].audioClip);
    // The point with a zero rest inside the line stays for no time.
    EXPECT_EQ(m.Steps()[1 + 4].index, 7);
    EXPECT_EQ(m.Steps()[1 + 4].time, 0);
}

TEST_F(SquintTest, TheStoredSkinReturnsAndASecondStartAddsNoSecondSequence) {
    Set("DropdownSkin", 0);
    Start(1, 2, 0);
    const size_t steps = M().Steps().size();
    M().BtnEyeStart();
    EXPECT_EQ(M().Steps().size(), steps);
    EXPECT_EQ(Engine::Prefs::GetInt(ST_GameManager::kSkinKey, -1), 0);
    Engine::Prefs::SetInt(ST_GameManager::kSkinKey, 2);
    Enter(SquintSpecialTrainScenes::kScene);
    EXPECT_EQ(UiDriver::Find("UICanvas/PanelMain/DropdownSkin")->GetComponent<Engine::Dropdown>()->Value(), 2);
}

TEST_F(SquintTest, AnEyeOrDirectionOutOfRangeChoosesNoLinesAndNothingPlays) {
    M().InitFromData(1, 6);
    EXPECT_TRUE(M().ThreeLineData().empty());
    M().InitFromData(2, 0);
    EXPECT_TRUE(M().ThreeLineData().empty());
}

}  // namespace
}  // namespace Lumora::Testing
