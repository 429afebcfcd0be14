/*
 * Checks which UI images a screen point hits, and in what order, by asking the raycaster directly
 * with no pointer and no stepped frame. Each test builds a small canvas of images, then compares
 * the names NamesAt returns, topmost first. Points are worked out from the screen centre (640,
 * 360), where each canvas is centred too.
 */
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/Text.h"
#include "Tests/Engine/UI/UiTest.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {
using Engine::Vector2;

class RaycastTest : public UiTest {
protected:
    // Forces a canvas update first, because the tests change objects and ask again without
    // stepping a frame. The raycaster's order is kept as it is, so comparing the lists checks
    // order as well as membership.
    std::vector<std::string> NamesAt(Vector2 p) {
        Engine::Canvas::ForceUpdateCanvases();
        std::vector<std::string> names;
        for (const auto& r : Engine::GraphicRaycaster::RaycastAll(p)) names.push_back(r.GameObject.Get()->Name());
        return names;
    }
    const Vector2 kCentre{640, 360};
};

TEST_F(RaycastTest, TopMostFirstBySortingOrderThenHierarchy) {
    Engine::Canvas* low = MakeCanvas("Low", 0);
    Engine::Canvas* high = MakeCanvas("High", 5);
    // Created first but sorted above: sorting order beats creation and hierarchy order.
    MakeImage("HighPanel", high->GetTransform(), {300, 300});
    Engine::Image* back = MakeImage("Back", low->GetTransform(), {300, 300});
    MakeImage("Front", low->GetTransform(), {300, 300});
    MakeImage("Child", back->GetTransform(), {50, 50});
    // Centred at x 1040 and 50 wide, it spans 1015 to 1065, so a point at x 640 must leave it out.
    MakeImage("Elsewhere", low->GetTransform(), {50, 50}, {400, 0});

    EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"HighPanel", "Front", "Child", "Back"}));

    // Below the 0 of Low, so everything on High drops behind.
    high->SortingOrder = -1;
    EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"Front", "Child", "Back", "HighPanel"}));

    // Sibling order is draw order: the last sibling is on top.
    Rect(back)->SetAsLastSibling();
    // Back now draws after Front, but Child draws over its own parent and so still comes first.
    EXPECT_EQ(NamesAt(kCentre).front(), "Child");
}

TEST_F(RaycastTest, SkipsWhatCannotBeHit) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    // The first sibling lies at the back, and the later ones of the same size cover it. Any of
    // them that was hit would show up ahead of it in the list.
    Engine::Image* bottom = MakeImage("Bottom", canvas->GetTransform(), {400, 400});
    Engine::Image* notTarget = MakeImage("NotTarget", canvas->GetTransform(), {400, 400});
    notTarget->RaycastTarget = false;
    Engine::Image* inactive = MakeImage("Inactive", canvas->GetTransform(), {400, 400});
    inactive->GetGameObject()->SetActive(false);
    Engine::Image* disabled = MakeImage("Disabled", canvas->GetTransform(), {400, 400});
    disabled->SetEnabled(false);
    Engine::Image* passThrough = MakeImage("PassThrough", canvas->GetTransform(), {400, 400});
    passThrough->GetGameObject()->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"Bottom"}));

    // A group that ignores its parents blocks again below a non-blocking one.
    Engine::Image* inner = MakeImage("Inner", passThrough->GetTransform(), {50, 50});
    // Inner has no group of its own yet, so the one on PassThrough still decides for it.
    EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"Bottom"}));
    inner->GetGameObject()->AddComponent<Engine::CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_EQ(NamesAt(kCentre).front(), "Inner");
    (void)bottom;
}

TEST_F(RaycastTest, RectMaskClipsItsSubtree) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::Image* viewport = MakeImage("Viewport", canvas->GetTransform(), {200, 200});
    // The mask spans x 540 to 740 and the item 730 to 830. Both contain 735, while 790 lies in the
    // item alone, where the mask cuts it off.
    viewport->GetGameObject()->AddComponent<Engine::RectMask2D>();
    MakeImage("Item", viewport->GetTransform(), {100, 100}, {140, 0});
    // The item pokes out to the right of the viewport: hit inside the mask, not outside.
    EXPECT_EQ(NamesAt({640 + 95, 360}), (std::vector<std::string>{"Item", "Viewport"}));
    EXPECT_TRUE(NamesAt({640 + 150, 360}).empty());
}

TEST_F(RaycastTest, ScaledCanvasMapsCanvasUnitsToPixels) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetScaleFactor(2.0f);
    MakeImage("Box", canvas->GetTransform(), {100, 100}, {100, 0});
    // 100 canvas units right of centre is 200 pixels; the box spans 100 pixels either side of that.
    EXPECT_EQ(NamesAt({640 + 200 + 95, 360}), (std::vector<std::string>{"Box"}));
    // Scaled by 2, the box is centred at 840 and spans 740 to 940, so 935 hits and 945 misses.
    EXPECT_TRUE(NamesAt({640 + 200 + 105, 360}).empty());
    EXPECT_EQ(Ui().ScreenCenterOf("Canvas/Box"), (Vector2{840, 360}));
}

}  // namespace
}  // namespace Lumora::Testing
