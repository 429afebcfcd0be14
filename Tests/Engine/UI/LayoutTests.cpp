/*
 * Checks the sizes and positions that rectangles, canvases and layout groups work out from their
 * settings. Plain rectangles are read straight after their setters, with no frame in between.
 * Canvas scaling, camera canvases and layout groups are brought up to date by a step or a forced
 * rebuild, so those tests run one before they look. Positions are relative to the parent with y
 * pointing up, which is why children stacked from the top have negative y. Many expected values
 * are written as sums so that padding, sizes and spacing can be told apart.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Tests/Engine/UI/UiTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Lumora::Testing {
namespace {
using Engine::Vector2;
using Engine::Vector3;

// Compares each axis on its own to within a thousandth of a unit, since positions pass through
// float arithmetic that need not come out exact.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class LayoutTest : public UiTest {};

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Measured from the element's own pivot, as x, y, width, height: 100x50 with a central pivot
    // starts at (-50, -25), and with a lower-left pivot at (0, 0).
    Engine::Rect expectedRect;
    // Where the element's pivot lies, measured from the parent's pivot.
    Vector2 expectedLocal;
};

// Parent: 400x200, pivot at its centre, so its rect spans (-200,-100)..(200,100).
TEST_F(LayoutTest, RectFollowsAnchorsPivotAndSize) {
    // The size is the anchors' span of the parent plus the size delta: stretched over 400 with a
    // delta of -20 gives 380. The local position is the anchor point plus the anchored position:
    // an anchor at a quarter of the width is at -200 + 100 = -100, and 4 more gives -96. When the
    // anchors are apart, the pivot picks the point between them, so a left pivot on a full stretch
    // starts at -200.
    const RectCase cases[] = {
        {"point centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
        {"point lower-left, pivot lower-left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}, {0, 0, 100, 50}, {-195, -95}},
        {"point upper-right, pivot upper-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {80, 40},
         {-10, -10},
         {-80, -40, 80, 40},
         {190, 90}},
        {"stretch both, inset by size delta",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {-190, -95, 380, 190},
         {0, 0}},
        {"stretch width, pivot top-left", {0, 0.5f}, {1, 0.5f}, {0, 1}, {0, 40}, {0, 0}, {0, -40, 400, 40}, {-200, 0}},
        {"stretch height, offset",
         {0.25f, 0},
         {0.25f, 1},
         {0.5f, 0.5f},
         {30, 0},
         {4, 0},
         {-15, -100, 30, 200},
         {-96, 0}},
    };
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::RectTransform* parent = MakeRect("Parent", canvas->GetTransform(), {400, 200});
    for (const RectCase& c : cases) {
        Engine::RectTransform* rt = MakeRect(c.name, parent);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(rt->Rect(), c.expectedRect) << c.name;
        const Vector3 lp = rt->LocalPosition();
        ExpectNear({lp.x, lp.y}, c.expectedLocal, c.name);
    }
}

TEST_F(LayoutTest, OffsetsEdgesAndParentResize) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::RectTransform* parent = MakeRect("Parent", canvas->GetTransform(), {400, 200});
    Engine::RectTransform* child = MakeRect("Child", parent);
    child->Stretch();
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    // The insets take 10 + 30 from the width and 20 + 40 from the height. The edges then lie at x
    // -190 and 170, and y -80 and 60, so the centre is at (-10, -10).
    EXPECT_EQ(child->Rect().Size(), (Vector2{360, 140}));
    ExpectNear({child->LocalPosition().x, child->LocalPosition().y}, {-10, -10}, "offset centre");
    ExpectNear(child->OffsetMin(), {10, 20}, "offsetMin");
    ExpectNear(child->OffsetMax(), {-30, -40}, "offsetMax");

    // A stretched child follows its parent's size; a point-anchored grandchild keeps its own.
    Engine::RectTransform* grandchild = MakeRect("Grandchild", child, {50, 50});
    // The offsets stay fixed while the parent grows, so the child becomes 600 - 40 by 300 - 60.
    // Its centre stays at (-10, -10), which the corner checks below rely on.
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(child->Rect().Size(), (Vector2{560, 240}));
    EXPECT_EQ(grandchild->Rect().Size(), (Vector2{50, 50}));

    // 30 in from the parent's right edge, 100 wide: its centre is 80 left of the edge.
    Engine::RectTransform* edge = MakeRect("Edge", parent, {10, 10});
    edge->SetInsetAndSizeFromParentEdge(Engine::RectTransform::Edge::Right, 30, 100);
    // 300 is half of the parent's new width of 600, so this also depends on the resize above.
    EXPECT_FLOAT_EQ(edge->LocalPosition().x, 300 - 80);
    EXPECT_FLOAT_EQ(edge->Rect().width, 100);
    edge->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, 70);
    EXPECT_FLOAT_EQ(edge->Rect().height, 70);

    // World corners of a rect on an overlay canvas are screen pixels (canvas centre at the screen centre).
    const auto corners = grandchild->GetWorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {640 - 10 - 25, 360 - 10 - 25}, "bottom-left corner");
    ExpectNear({corners[2].x, corners[2].y}, {640 - 10 + 25, 360 - 10 + 25}, "top-right corner");

    // Moving the local position directly (a tween) moves the anchored position with it.
    grandchild->SetLocalPosition({5, 6, 0});
    ExpectNear(grandchild->AnchoredPosition(), {5, 6}, "anchored after direct move");
}

TEST_F(LayoutTest, CanvasCoversScreenDividedByScale) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetGameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->UiScaleMode = Engine::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {1920, 1080};
    scaler->MatchWidthOrHeight = 0.5f;
    Step();
    // Width and height both give 2/3 here (1280/1920 and 720/1080), so this first check does not
    // depend on the match value.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1280.0f / 1920.0f);
    EXPECT_EQ(Rect(canvas)->Rect().Size(), (Vector2{1920, 1080}));

    // Twice as wide and half as high as the reference: matching halfway in log space gives scale 1.
    Engine::Screen::SetSize(3840, 540);
    Step();
    EXPECT_NEAR(canvas->ScaleFactor(), 1.0f, 1e-5f);
    EXPECT_EQ(Rect(canvas)->Rect().Size(), (Vector2{3840, 540}));
}

TEST_F(LayoutTest, ACameraCanvasCoversItsCamerasPartOfTheScreenAndScalesToIt) {
    // One eye of a split screen: the right half of 1280x720.
    auto* cam = Engine::GameObject::Create("RightEye")->AddComponent<Engine::Camera>();
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->SetOrthographic(true);
    cam->SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetGameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->UiScaleMode = Engine::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {1920, 1080};
    scaler->MatchWidthOrHeight = 0.5f;
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->WorldCamera = cam;
    Step();
    // The camera sees 640x720 pixels, which gives ratios of 1/3 and 2/3. Halfway in log space is
    // the square root of their product, about 0.471, and the canvas is then about 1358x1527 units.
    const float scale = std::sqrt(640.0f / 1920.0f * (720.0f / 1080.0f));
    EXPECT_NEAR(canvas->ScaleFactor(), scale, 1e-5f);
    ExpectNear(Rect(canvas)->Rect().Size(), Vector2{640, 720} / scale, "size");
    // Going back through the camera tests placement and size together: the middle of the right
    // half is 640 + 320 = 960.
    const Vector3 centre = cam->WorldToScreenPoint(Rect(canvas)->Position());
    EXPECT_NEAR(centre.x, 960.0f, 0.01f);
    EXPECT_NEAR(centre.y, 360.0f, 0.01f);
    // Its corners are the half's corners.
    const auto corners = Rect(canvas)->GetWorldCorners();
    const Vector3 low = cam->WorldToScreenPoint(corners[0]);
    const Vector3 high = cam->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(low.x, 640.0f, 0.02f);
    EXPECT_NEAR(low.y, 0.0f, 0.02f);
    EXPECT_NEAR(high.x, 1280.0f, 0.02f);
    EXPECT_NEAR(high.y, 720.0f, 0.02f);

    // Without its camera it is the whole screen again.
    canvas->WorldCamera = nullptr;
    Step();
    EXPECT_EQ(canvas->PixelRect().width, 1280.0f);
    EXPECT_NEAR(canvas->ScaleFactor(), 1280.0f / 1920.0f, 1e-5f);
}

TEST_F(LayoutTest, GridWithThreeFixedColumnsPlacesSevenChildren) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::RectTransform* gridRect = MakeRect("Grid", canvas->GetTransform(), {600, 400});
    auto* grid = gridRect->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    // The expected positions show that the first number is the left padding and the third is the
    // top.
    grid->SetPadding({20, 0, 10, 0});
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    // The children start at 30x30 so that the size check proves the grid gives them its own cell
    // size.
    for (int i = 0; i < 7; ++i) MakeRect("Cell" + std::to_string(i), gridRect, {30, 30});
    Step();

    // Rows of three from the top-left; children get top-left anchors, so positions are pivot offsets from there.
    const int columns[7] = {0, 1, 2, 0, 1, 2, 0};
    const int rows[7] = {0, 0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 7; ++i) {
        Engine::RectTransform* cell = static_cast<Engine::RectTransform*>(gridRect->GetChild(i));
        EXPECT_EQ(cell->Rect().Size(), (Vector2{100, 50})) << i;
        // Columns are 100 + 10 apart and rows 50 + 5, and half a cell leads to the centre. Cell 4
        // is in column 1, row 1, so it lies at x = 20 + 110 + 50 = 180 and y = -(10 + 55) - 25 =
        // -90.
        ExpectNear(cell->AnchoredPosition(), {20.0f + 110.0f * columns[i] + 50.0f, -(10.0f + 55.0f * rows[i]) - 25.0f},
                   ("cell " + std::to_string(i)).c_str());
    }
    // Seven cells in threes need three rows, the last one partly filled. Spacing lies only between
    // rows, so one gap of 5 is taken off again: 170 in all.
    EXPECT_FLOAT_EQ(grid->PreferredHeight(), 10 + 3 * 55 - 5);
    EXPECT_FLOAT_EQ(grid->PreferredWidth(), 20 + 3 * 110 - 10);
}

class VerticalGroupTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        Engine::Canvas* canvas = MakeCanvas("Canvas");
        column = MakeRect("Column", canvas->GetTransform(), {300, 500});
        group = column->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        group->SetSpacing(10);
        group->SetPadding({7, 0, 5, 0});
        // Force expand would share out the spare space, and the content needs only 155 of the 500
        // units of height. With it off, the tops depend on sizes, spacing and padding alone.
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        a = MakeRect("A", column, {100, 40});
        b = MakeRect("B", column, {120, 60});
        c = MakeRect("C", column, {80, 30});
        // The first layout happens here, so each test starts from placed children.
        Step();
    }
    // Distance of the child's top edge from the column's top edge.
    float TopOf(Engine::RectTransform* r) const { return -(r->AnchoredPosition().y + r->Rect().height * 0.5f); }

    Engine::RectTransform* column = nullptr;
    Engine::VerticalLayoutGroup* group = nullptr;
    Engine::RectTransform *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(VerticalGroupTest, StacksWithSpacingAndPadding) {
    EXPECT_FLOAT_EQ(TopOf(a), 5);
    EXPECT_FLOAT_EQ(TopOf(b), 5 + 40 + 10);
    EXPECT_FLOAT_EQ(TopOf(c), 5 + 40 + 10 + 60 + 10);
    // Across the column each child keeps its width, left-aligned inside the padding.
    EXPECT_FLOAT_EQ(b->AnchoredPosition().x, 7 + 60);
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 5 + 40 + 60 + 30 + 2 * 10);
}

TEST_F(VerticalGroupTest, RelaysWhenChildrenAreActivatedAddedOrReordered) {
    b->GetGameObject()->SetActive(false);
    Step();
    // An inactive child gives up its height and also its gap: C moves up from 125 to 55, with a
    // single spacing of 10 left above it.
    EXPECT_FLOAT_EQ(TopOf(c), 5 + 40 + 10);

    b->GetGameObject()->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(TopOf(c), 5 + 40 + 10 + 60 + 10);

    c->SetAsFirstSibling();
    Step();
    EXPECT_FLOAT_EQ(TopOf(c), 5);
    EXPECT_FLOAT_EQ(TopOf(a), 5 + 30 + 10);

    Engine::RectTransform* d = MakeRect("D", column, {50, 20});
    Step();
    // The order is now C, A, B, D, so D comes below three heights and three gaps, at 165.
    EXPECT_FLOAT_EQ(TopOf(d), 5 + 30 + 40 + 60 + 3 * 10);

    // An ignored child keeps its own place.
    d->GetGameObject()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    d->SetAnchoredPosition({0, 0});
    Step();
    // If the group still placed D, this step would move it back to its slot below B and the
    // position would not stay at zero.
    EXPECT_EQ(d->AnchoredPosition(), Vector2::zero);
}

TEST_F(LayoutTest, ControlledChildrenShareSpaceAndFitterTakesPreferredSize) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::RectTransform* row = MakeRect("Row", canvas->GetTransform(), {600, 100});
    auto* group = row->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    for (int i = 0; i < 3; ++i) {
        auto* e = MakeRect("Item" + std::to_string(i), row)->GetGameObject()->AddComponent<Engine::LayoutElement>();
        e->SetPreferredWidth(100);
    }
    // Lays out the row at once, so the widths can be read without running a frame.
    Engine::LayoutRebuilder::ForceRebuild(row);
    for (int i = 0; i < 3; ++i) {
        auto* item = static_cast<Engine::RectTransform*>(row->GetChild(i));
        EXPECT_FLOAT_EQ(item->Rect().width, 200) << "force expand shares the spare 300";
        EXPECT_FLOAT_EQ(item->Rect().height, 100);
    }

    // With a fitter the row shrinks to its children's preferred widths.
    group->SetChildForceExpandWidth(false);
    auto* fitter = row->GetGameObject()->AddComponent<Engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    Step();
    EXPECT_FLOAT_EQ(row->Rect().width, 300);
    // The three items are now 100 wide with no gaps, so the third spans 200 to 300 and its centre
    // is at 250.
    EXPECT_FLOAT_EQ(static_cast<Engine::RectTransform*>(row->GetChild(2))->AnchoredPosition().x, 250);
}

TEST_F(LayoutTest, InstantiatedTemplateKeepsItsRectTransform) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::RectTransform* list = MakeRect("List", canvas->GetTransform(), {400, 400});
    Engine::RectTransform* item = MakeRect("Item", list, {120, 30}, {0, 50});
    // Changing the anchors keeps the size delta of (120, 30), not the size: stretched across a
    // list 400 wide, the item becomes 520 wide.
    item->SetAnchors({0, 1}, {1, 1});
    MakeImage("Icon", item, {20, 20});

    // The clone goes under the same list, so its stretched width must come out as the same 520.
    Engine::GameObject* clone = Engine::Instantiate(*item->GetGameObject(), list);
    auto* rt = dynamic_cast<Engine::RectTransform*>(clone->GetTransform());
    // Checks that the copy has a real RectTransform and not a plain Transform. It stops the test
    // on failure, because the lines below use the pointer.
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->AnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(rt->Rect().Size(), (Vector2{520, 30}));
    // The search starts at the clone, so it finds the copied icon and not the one under the
    // template.
    auto* icon = clone->GetTransform()->Find("Icon");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(dynamic_cast<Engine::RectTransform*>(icon), nullptr);
    EXPECT_EQ(static_cast<Engine::RectTransform*>(icon)->Rect().Size(), (Vector2{20, 20}));
    EXPECT_NE(icon->GetGameObject()->GetComponent<Engine::Image>(), nullptr);
}

}  // namespace
}  // namespace Lumora::Testing
