/*
 * Plays the eye muscle exercise through its buttons: start, side, point, then two charts in turn.
 * The colours of a chart's points are checked against the chosen point, and the visible panels
 * against the step reached. A case enters the scene again to begin from the start panel, since a
 * click works on whatever the earlier clicks left open.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Strabismus/EyeMuscle/EyeMuscleGameManager.h"
#include "HotUpdate/Strabismus/EyeMuscle/EyeMuscleScenes.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Lumora::Testing {
namespace {

// Runs on a landscape stage of 1920 x 1080, with the scene entered before a test begins.
class EyeMuscleTest : public SceneTest {
protected:
    EyeMuscleTest() : SceneTest(Stage{.Width = 1920, .Height = 1080, .Register = RegisterEyeMuscleScenes}) {}
    void SetUp() override {
        SceneTest::SetUp();
        Enter(EyeMuscleScenes::kScene);
    }

    // From the start panel: the side, then the point.
    void Choose(int side, int point) {
        // The order is fixed, as a click opens the panel that the next one needs. An ASSERT that
        // fails here ends Choose but not the test that called it.
        ASSERT_TRUE(Ui().Click("UICanvas/MainPanel/BtnStart"));
        ASSERT_TRUE(Ui().Click(side == 0 ? "UICanvas/LeftRightPanel/BtnLeft" : "UICanvas/LeftRightPanel/BtnRight"));
        ASSERT_TRUE(Ui().Click("UICanvas/SelectPanel/Points/" + std::to_string(point) + "/Btn"));
    }
    static std::string Chart(int i) { return "UICanvas/GamePanel/Chart" + std::to_string(i); }
    static Engine::Color ColorOf(int chart, int point) {
        return UiDriver::Find(Chart(chart) + "/Points/" + std::to_string(point))
            ->GetComponent<Engine::Image>()
            ->Color();
    }
};

// The twelve points form a ring, and the opposite three lie 5, 6 and 7 places on, modulo 12. Point
// 0 gives 5, 6, 7; point 6 gives 11, 0, 1; point 11 gives 4, 5, 6. The last two cases cover the
// wrap past 11.
TEST_F(EyeMuscleTest, TheChosenPointIsGreenTheThreeOppositeRedAndTheRestBlue) {
    struct Case {
        int Point;
        std::set<int> Opposite;
    };
    for (const Case& c : {Case{0, {5, 6, 7}}, Case{6, {11, 0, 1}}, Case{11, {4, 5, 6}}}) {
        SCOPED_TRACE(c.Point);
        Enter(EyeMuscleScenes::kScene);
        Choose(0, c.Point);
        EXPECT_TRUE(Ui().IsVisible(Chart(0)));
        for (int k = 0; k < EyeMuscleGameManager::kPoints; ++k) {
            // The chosen point is tested first, then membership of the opposite set; whatever is
            // left takes the third colour.
            const Engine::Color expected = k == c.Point          ? EyeMuscleGameManager::kChosen
                                           : c.Opposite.count(k) ? EyeMuscleGameManager::kOpposite
                                                                 : EyeMuscleGameManager::kOther;
            EXPECT_EQ(ColorOf(0, k), expected) << "point " << k;
        }
    }
}

TEST_F(EyeMuscleTest, TheSecondChartReplacesTheFirstOfTheChosenSideAndFinishingStartsAgain) {
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        Enter(EyeMuscleScenes::kScene);
        Choose(side, 3);
        // Charts come in pairs: 0 and 1 belong to side 0, 2 and 3 to side 1. The first chart of
        // the other side must stay hidden.
        const int first = side == 0 ? 0 : 2;
        EXPECT_TRUE(Ui().IsVisible(Chart(first)));
        EXPECT_FALSE(UiDriver::Shown(Chart(side == 0 ? 2 : 0)));
        ASSERT_TRUE(Ui().Click(Chart(first) + "/BtnNext"));
        EXPECT_FALSE(UiDriver::Shown(Chart(first)));
        EXPECT_TRUE(Ui().IsVisible(Chart(first + 1)));
        EXPECT_EQ(ColorOf(first + 1, 3), EyeMuscleGameManager::kChosen);
        // Point 9 is the middle of the three opposite 3, which shows that the second chart is
        // coloured from the same choice.
        EXPECT_EQ(ColorOf(first + 1, 9), EyeMuscleGameManager::kOpposite);
        ASSERT_TRUE(Ui().Click(Chart(first + 1) + "/BtnFinish"));
        // One frame passes before the start panel is looked for again.
        Step();
        EXPECT_TRUE(Ui().IsVisible("UICanvas/MainPanel"));
        EXPECT_FALSE(UiDriver::Shown("UICanvas/GamePanel"));
    }
}

}  // namespace
}  // namespace Lumora::Testing
