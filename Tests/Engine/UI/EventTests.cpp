/*
 * Feeds touches, mouse buttons and typed text into a running UI and checks which handlers hear
 * about them, in what order and how often. The fixture cases build a small canvas tree, send input
 * at chosen points and let frames run before they read the counters, logs or selection. Some
 * inject raw touches, others use a driver that finds its target by path and reports whether the
 * click reached it. Positions are screen pixels with the canvas centre at (640, 360), so an
 * element offset by (300, 0) is touched at (940, 360).
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/PointerEventData.h"
#include "Tests/Engine/UI/UiTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {
using Engine::TouchPhase;
using Engine::Vector2;

// Writes down the pointer events it hears, with drag deltas.
class Recorder : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler,
                 public Engine::IDropHandler {
public:
    // Every kind of event goes into this one list, so a test can compare the order between kinds
    // and not just the counts.
    std::vector<std::string> Events;
    Vector2 TotalDragDelta;
    void OnPointerDown(Engine::PointerEventData&) override { Events.push_back("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Events.push_back("up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Events.push_back("click"); }
    void OnBeginDrag(Engine::PointerEventData&) override { Events.push_back("begin"); }
    void OnDrag(Engine::PointerEventData& d) override {
        // The cast drops any fraction, so a delta of 50.0 reads "drag 50" and can be compared as
        // text. The exact sum is kept in TotalDragDelta.
        Events.push_back("drag " + std::to_string(static_cast<int>(d.Delta.x)));
        TotalDragDelta += d.Delta;
    }
    void OnEndDrag(Engine::PointerEventData&) override { Events.push_back("end"); }
    void OnDrop(Engine::PointerEventData&) override { Events.push_back("drop"); }
};

class EventTest : public UiTest {
protected:
    // One finger: press at `from`, move to each point (a frame each), release at the last point.
    void Gesture(Vector2 from, std::vector<Vector2> moves) {
        auto& input = Rt().GetInput();
        input.InjectTouch(0, TouchPhase::Began, from);
        // The frame handles this point before the next one is injected, so press, moves and
        // release are seen one after another.
        Step();
        Vector2 last = from;
        for (Vector2 m : moves) {
            input.InjectTouch(0, TouchPhase::Moved, m);
            Step();
            last = m;
        }
        // Lifting at the last point adds no movement of its own. With no moves that is the press
        // point, which makes the gesture a plain tap.
        input.InjectTouch(0, TouchPhase::Ended, last);
        Step();
    }
};

TEST_F(EventTest, ClickOnlyOnReleaseOverTheSameButtonWithoutDrag) {
    struct Case {
        const char* name;
        Vector2 from;
        std::vector<Vector2> moves;
        int clicksA;
        int clicksB;
    };
    // A at the centre (200x80), B 300 px to the right.
    const Vector2 a{640, 360};
    const Vector2 b{940, 360};
    // A covers x from 540 to 740, so the moves to 660 and 700 never leave it: the drag alone
    // cancels their click. The wobble strays about 5.4 px and is still a tap, while 20 px is not.
    // Coming back to the press point does not undo a drag.
    const Case cases[] = {
        {"tap", a, {}, 1, 0},
        {"small wobble stays a tap", a, {{645, 362}, {643, 360}}, 1, 0},
        {"moved past the drag threshold", a, {{660, 360}}, 0, 0},
        {"moved away and back", a, {{700, 360}, {640, 360}}, 0, 0},
        {"released over another button", a, {b}, 0, 0},
        {"pressed elsewhere, released on the button", {100, 100}, {a}, 0, 0},
    };
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::Button* buttonA = MakeButton("A", canvas->GetTransform());
    Engine::Button* buttonB = MakeButton("B", canvas->GetTransform(), {200, 80}, {300, 0});
    int clicksA = 0;
    int clicksB = 0;
    buttonA->OnClick.Add([&] { ++clicksA; });
    buttonB->OnClick.Add([&] { ++clicksB; });
    for (const Case& c : cases) {
        // The counters live through all the rows, so without this reset a click from one row would
        // be counted in the next.
        clicksA = clicksB = 0;
        Gesture(c.from, c.moves);
        EXPECT_EQ(clicksA, c.clicksA) << c.name;
        EXPECT_EQ(clicksB, c.clicksB) << c.name;
    }

    // The click comes with the release, not the press.
    clicksA = 0;
    Rt().GetInput().InjectTouch(0, TouchPhase::Began, a);
    Step();
    EXPECT_EQ(clicksA, 0);
    Rt().GetInput().InjectTouch(0, TouchPhase::Ended, a);
    Step();
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventTest, MouseClickWorksLikeATap) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::Button* button = MakeButton("Button", canvas->GetTransform());
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    // Press and release between two frames.
    Rt().GetInput().InjectMouseButton(0, true, {640, 360});
    // Both changes arrive before a single step. The button is already up again when the frame
    // runs, so the click must come from the recorded changes, not from the state at that moment.
    Rt().GetInput().InjectMouseButton(0, false, {640, 360});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventTest, NonInteractableStopsClicksAndShowsDisabledColour) {
    struct Case {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
        bool groupBlocks;
        int expectedClicks;
        int expectedUnderneathClicks;
    };
    // A button that is not interactable still takes the tap, so nothing reaches the one
    // underneath. Only when the group stops blocking raycasts does the tap fall through, giving 0
    // clicks on top and 1 below.
    const Case cases[] = {
        {"all on", true, true, true, 1, 0},
        {"button not interactable", false, true, true, 0, 0},
        {"group not interactable", true, false, true, 0, 0},
        {"group lets raycasts through", true, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        Engine::Canvas* canvas = MakeCanvas(std::string("Canvas ") + c.name);
        Engine::Button* underneath = MakeButton("Underneath", canvas->GetTransform());
        // The panel is a later sibling of Underneath and both are centred, so the panel's button
        // lies over the other one and a tap at the centre meets it first.
        Engine::RectTransform* panel = MakeRect("Panel", canvas->GetTransform(), {600, 600});
        auto* group = panel->GetGameObject()->AddComponent<Engine::CanvasGroup>();
        Engine::Button* button = MakeButton("Button", panel);
        int clicks = 0;
        int underneathClicks = 0;
        button->OnClick.Add([&] { ++clicks; });
        underneath->OnClick.Add([&] { ++underneathClicks; });
        button->SetInteractable(c.buttonInteractable);
        group->SetInteractable(c.groupInteractable);
        group->SetBlocksRaycasts(c.groupBlocks);

        Ui().Tap({640, 360});
        EXPECT_EQ(clicks, c.expectedClicks) << c.name;
        EXPECT_EQ(underneathClicks, c.expectedUnderneathClicks) << c.name;
        // Letting raycasts through is left out on purpose: in the last row the button gets no
        // click, yet it must not look disabled.
        const bool disabled = !c.buttonInteractable || !c.groupInteractable;
        EXPECT_EQ(button->CurrentSelectionState() == Engine::SelectionState::Disabled, disabled) << c.name;
        if (disabled) {
            EXPECT_EQ(button->TargetGraphic()->Tint(), button->Colors().DisabledColor) << c.name;
        }
        // The next row taps the same point, so this canvas has to be gone by then. Otherwise its
        // buttons would still be there to compete for the tap.
        Engine::DestroyImmediate(canvas->GetGameObject());
    }
}

TEST_F(EventTest, DragSendsBeginDragDeltasEndAndDrop) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::Image* source = MakeImage("Source", canvas->GetTransform(), {100, 100});
    Engine::Image* target = MakeImage("Target", canvas->GetTransform(), {100, 100}, {200, 0});
    auto* dragged = source->GetGameObject()->AddComponent<Recorder>();
    auto* dropped = target->GetGameObject()->AddComponent<Recorder>();

    // 200 px in 4 moves is 50 px each. The first move already passes the drag threshold, and its
    // full 50 px must still be reported as a drag, or the total would fall short of 200.
    EXPECT_TRUE(Ui().Drag("Canvas/Source", {200, 0}, 4));
    EXPECT_EQ(dragged->Events,
              (std::vector<std::string>{"down", "begin", "drag 50", "drag 50", "drag 50", "drag 50", "up", "end"}));
    EXPECT_EQ(dragged->TotalDragDelta, (Vector2{200, 0}));
    // The target hears the drop but no press or release, because those stay with the object that
    // was pressed.
    EXPECT_EQ(dropped->Events, (std::vector<std::string>{"drop"}));
}

TEST_F(EventTest, EventTriggerHearsEnterExitAndDragEnds) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::Image* view = MakeImage("View", canvas->GetTransform(), {400, 200});
    auto* trigger = view->GetGameObject()->AddComponent<Engine::EventTrigger>();
    std::vector<std::string> log;
    const auto add = [&](Engine::EventTriggerType type, std::string name) {
        // The name is copied because the parameter is gone once this helper returns, while the
        // entry runs later. The log is held by reference so that all entries write to the same
        // list.
        trigger->AddEntry(type, [&log, name](Engine::PointerEventData&) { log.push_back(name); });
    };
    add(Engine::EventTriggerType::PointerEnter, "enter");
    add(Engine::EventTriggerType::PointerExit, "exit");
    add(Engine::EventTriggerType::BeginDrag, "begin");
    add(Engine::EventTriggerType::EndDrag, "end");

    // The view spans x from 440 to 840 and the drag ends at 490, still inside it. The exit
    // therefore comes from the end of the gesture, not from crossing the edge, and it follows the
    // end of the drag.
    Ui().Drag("Canvas/View", {-150, 0}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "begin", "end", "exit"}));
}

TEST_F(EventTest, PressSelectsAndTapElsewhereDeselects) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::Button* button = MakeButton("Button", canvas->GetTransform());
    MakeImage("Background", canvas->GetTransform(), {50, 50}, {500, 0});
    Engine::EventSystem& es = Ui().Events();
    EXPECT_TRUE(Ui().Click("Canvas/Button"));
    EXPECT_EQ(es.CurrentSelectedGameObject(), button->GetGameObject());
    // This is the centre of the background image, 500 px right of the middle. The tap lands on
    // something that cannot be selected, and that clears the selection.
    Ui().Tap({1140, 360});
    EXPECT_EQ(es.CurrentSelectedGameObject(), nullptr);
}

TEST_F(EventTest, DriverReportsCoveredTargets) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::Button* button = MakeButton("Button", canvas->GetTransform());
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    Engine::Canvas* popup = MakeCanvas("Popup", 10);
    // The cover spans x 140 to 1140 and y 60 to 660, which hides the whole button. The driver must
    // then return false instead of clicking through.
    MakeImage("Cover", popup->GetTransform(), {1000, 600});
    EXPECT_FALSE(Ui().Click("Canvas/Button"));
    EXPECT_EQ(clicks, 0);
    popup->GetGameObject()->SetActive(false);
    EXPECT_TRUE(Ui().Click("Canvas/Button"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Ui().Click("Canvas/Missing"));
}

TEST_F(EventTest, EachFingerIsItsOwnPointer) {
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::Button* a = MakeButton("A", canvas->GetTransform(), {200, 80}, {-300, 0});
    Engine::Button* b = MakeButton("B", canvas->GetTransform(), {200, 80}, {300, 0});
    int clicksA = 0;
    int clicksB = 0;
    a->OnClick.Add([&] { ++clicksA; });
    b->OnClick.Add([&] { ++clicksB; });
    auto& input = Rt().GetInput();
    input.InjectTouch(0, TouchPhase::Began, {340, 360});
    Step();
    // Finger 0 is still down on A here, so the whole tap of finger 1 on B happens during the other
    // press and must not end it.
    input.InjectTouch(1, TouchPhase::Began, {940, 360});
    Step();
    input.InjectTouch(1, TouchPhase::Ended, {940, 360});
    Step();
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(a->CurrentSelectionState(), Engine::SelectionState::Pressed);
    input.InjectTouch(0, TouchPhase::Ended, {340, 360});
    Step();
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventTest, CameraAndWorldCanvasesMapThroughTheCamera) {
    Engine::GameObject* camObject = Engine::GameObject::Create("Camera");
    auto* cam = camObject->AddComponent<Engine::Camera>();
    Engine::Canvas* canvas = MakeCanvas("CamCanvas");
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->WorldCamera = cam;
    canvas->PlaneDistance = 10;
    Engine::Button* button = MakeButton("Button", canvas->GetTransform(), {100, 100}, {100, 50});
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    // The canvas is placed in front of its camera during the frame, so its position is read only
    // after this step.
    Step();
    // The canvas fills the camera's view at the plane distance, one canvas unit per pixel.
    EXPECT_NEAR(Rect(canvas)->Position().z, 10.0f, 1e-4f);
    const Vector2 centre = Ui().ScreenCenterOf("CamCanvas/Button");
    EXPECT_NEAR(centre.x, 740, 0.01f);
    EXPECT_NEAR(centre.y, 410, 0.01f);
    EXPECT_TRUE(Ui().Click("CamCanvas/Button"));
    EXPECT_EQ(clicks, 1);

    Engine::Canvas* world = MakeCanvas("WorldCanvas");
    world->SetRenderMode(Engine::RenderMode::WorldSpace);
    world->WorldCamera = cam;
    Rect(world)->SetSizeDelta({400, 300});
    // 400x300 units at this scale make a panel of 4x3 world units, small enough to stand 5 units
    // in front of the camera.
    Rect(world)->SetLocalScale({0.01f, 0.01f, 0.01f});
    Rect(world)->SetPosition({-2, 0, 5});
    Rect(world)->SetRotation(Engine::Quaternion::Euler(0, 30, 0));
    Engine::Button* panelButton = MakeButton("Panel", world->GetTransform(), {400, 300});
    int worldClicks = 0;
    panelButton->OnClick.Add([&] { ++worldClicks; });
    EXPECT_TRUE(Ui().Click("WorldCanvas/Panel"));
    EXPECT_EQ(worldClicks, 1);
    // The camera canvas is still live with its own button, so its count must stay at 1 while the
    // world panel is clicked.
    EXPECT_EQ(clicks, 1);
}

// Which event system is current, and text typed for the next frame, belong to a runtime: a runtime that ends
// takes both with it, and the next one starts with neither.
TEST(EventSystemPerRuntime, TheCurrentSystemAndTypedTextEndWithTheirRuntime) {
    {
        Engine::Runtime first;
        Engine::EventSystem* es = Engine::EventSystem::Install(first);
        ASSERT_NE(es, nullptr);
        EXPECT_EQ(Engine::EventSystem::Current(), es);
        EXPECT_EQ(Engine::EventSystem::Install(first), es) << "installing again keeps the one there is";
        // No frame runs before this runtime ends, so the text is still waiting when it goes. It
        // must not turn up in the second runtime.
        Engine::EventSystem::InjectText("left over");
    }
    Engine::EventSystem::InjectText("lost: no runtime");
    Engine::Runtime second;
    EXPECT_EQ(Engine::EventSystem::Current(), nullptr);
    Engine::EventSystem* es = Engine::EventSystem::Install(second);
    Engine::EventSystem::InjectText("new");
    second.Step(0.016);
    // Exactly "new" shows that neither earlier text was kept, since anything left waiting would
    // have been handed over in this first frame.
    EXPECT_EQ(es->TextInput(), "new");
    second.Step(0.016);
    EXPECT_EQ(es->TextInput(), "") << "text is handed over for one frame";
}

}  // namespace
}  // namespace Lumora::Testing
