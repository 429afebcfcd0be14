/*
 * Checks the pointer and tap queries of ArcadeInput against a small canvas whose elements stand in
 * one row. The fixture registers and enters that scene, and each test injects mouse or touch
 * events into the runtime's input. The queries are asked after a Step, which takes the injected
 * events into a frame. The expected answers depend on the layout built in the fixture's
 * constructor, so moving an element there means changing the points in the tests.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeInput.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ProbeSceneParts.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {

using Engine::Vector2;
namespace Parts = ProbeSceneParts;

// Screen 1280x720; every element is placed from the centre (640, 360).
class ArcadeInputTest : public SceneTest {
protected:
    ArcadeInputTest()
        : SceneTest({.Width = 1280, .Height = 720, .Register = [] {
                         Engine::SceneRegistry::Register(
                             "TapFilterProbe", "Scenes/Tests/TapFilterProbe.scene", [](Engine::Scene&) {
                                 Engine::Transform* ui = Parts::Canvas("UICanvas")->GetTransform();
                                 Parts::Button("Pause", ui, {100, 100}, {-400, 0});
                                 Parts::Image("Plain", ui, {100, 100}, {-200, 0});
                                 Parts::Button("Covered", ui, {100, 100}, {0, 0});
                                 // Shares its centre and size with Covered, so a pointer at the
                                 // screen centre meets both elements.
                                 Parts::Image("Cover", ui, {100, 100}, {0, 0});
                                 Engine::Button* labelled = Parts::Button("Labelled", ui, {200, 100}, {200, 0});
                                 Parts::Text("Label", labelled->GetTransform());
                                 // Kept inactive so that a case can point at its place, x = 640 +
                                 // 400 = 1040, and expect no button there.
                                 Parts::Button("Hidden", ui, {100, 100}, {400, 0})->GetGameObject()->SetActive(false);
                             });
                     }}) {}

    void SetUp() override {
        SceneTest::SetUp();
        Enter("TapFilterProbe");
    }

    void PointAt(Vector2 p) {
        Rt().GetInput().InjectMouseMove(p);
        Step();
    }
};

// Each point is asked twice, once through the injected pointer and once through IsButtonAt, and
// both must give the same answer. Pause, for instance, is 100 wide around x = 640 - 400 = 240, so
// it spans 190 to 290.
TEST_F(ArcadeInputTest, IsButtonLooksAtEveryElementUnderThePointer) {
    struct Case {
        const char* what;
        Vector2 point;
        bool isButton;
    };
    const Case cases[] = {
        {"on a button", {240, 360}, true},
        {"on an image without a button", {440, 360}, false},
        {"on bare screen", {640, 600}, false},
        {"on an image lying over a button", {640, 360}, true},
        {"on a button's own text", {840, 360}, true},
        {"where a hidden button would be", {1040, 360}, false},
    };
    for (const Case& c : cases) {
        PointAt(c.point);
        EXPECT_EQ(ArcadeInput::IsButton(), c.isButton) << c.what;
        EXPECT_EQ(ArcadeInput::IsButtonAt(c.point), c.isButton) << c.what;
    }
}

TEST_F(ArcadeInputTest, IsOverAnyMatchesOnlyTheListedElements) {
    const Engine::GameObject* pause = UiDriver::Find("UICanvas/Pause");
    const Engine::GameObject* covered = UiDriver::Find("UICanvas/Covered");
    PointAt({240, 360});
    EXPECT_TRUE(ArcadeInput::IsOverAny({pause}));
    EXPECT_FALSE(ArcadeInput::IsOverAny({covered}));
    EXPECT_FALSE(ArcadeInput::IsOverAny({}));
    // Of the two listed elements only Covered lies here, and Cover shares its place, so one match
    // in the list is enough.
    PointAt({640, 360});
    EXPECT_TRUE(ArcadeInput::IsOverAny({pause, covered})) << "also below another element";
}

TEST_F(ArcadeInputTest, ATapBeginsOnTheFramePressedByMouseOrFirstTouch) {
    auto& input = Rt().GetInput();
    input.InjectMouseButton(0, true, {100, 100});
    Step();
    EXPECT_TRUE(ArcadeInput::TapBegan());
    Step();
    EXPECT_FALSE(ArcadeInput::TapBegan()) << "held is not a new tap";
    // Released before the touch is injected, so that the touch alone accounts for the next tap.
    input.InjectMouseButton(0, false, {100, 100});
    Step();
    EXPECT_FALSE(ArcadeInput::TapBegan());

    input.InjectTouch(0, Engine::TouchPhase::Began, {500, 500});
    Step();
    EXPECT_TRUE(ArcadeInput::TapBegan());
    EXPECT_FALSE(ArcadeInput::IsButton()) << "cast at the touch's position";
    Step();
    EXPECT_FALSE(ArcadeInput::TapBegan());
}

}  // namespace
}  // namespace Lumora::Testing
