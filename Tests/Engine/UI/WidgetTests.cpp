/*
 * Exercises toggles, sliders, dropdowns, input fields and scroll views, partly through their
 * setters and partly through simulated clicks, drags and typing. WidgetTest gives each test a
 * fresh canvas, and ScrollTest adds a scroll view to it. Callbacks write to local lists or
 * counters, which the tests then compare, so the order and number of events are checked along with
 * the final state. The driver finds widgets by hierarchy path, so the names passed to the builders
 * must match the paths used later.
 */
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "Tests/Engine/UI/UiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {
using Engine::Vector2;

class WidgetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
    }

    // The group may be null, for a toggle that stands alone.
    Engine::Toggle* MakeToggle(const std::string& name, Vector2 pos, Engine::ToggleGroup* group) {
        Engine::Image* bg = MakeImage(name, canvas->GetTransform(), {60, 60}, pos);
        auto* toggle = bg->GetGameObject()->AddComponent<Engine::Toggle>();
        toggle->SetCheckmark(MakeImage("Checkmark", bg->GetTransform(), {40, 40}));
        toggle->SetGroup(group);
        return toggle;
    }

    // Builds a field with its two texts stretched over the same background, one for the value and
    // one for the hint shown while it is empty.
    Engine::InputField* MakeField(const std::string& name, Vector2 pos = {}) {
        Engine::Image* bg = MakeImage(name, canvas->GetTransform(), {300, 50}, pos);
        auto* field = bg->GetGameObject()->AddComponent<Engine::InputField>();
        Engine::RectTransform* textRect = MakeRect("Text", bg->GetTransform());
        textRect->Stretch();
        auto* text = textRect->GetGameObject()->AddComponent<Engine::Text>();
        // Both texts cover the background. With raycasts off they let a click through to the image
        // that carries the InputField.
        text->RaycastTarget = false;
        field->SetTextComponent(text);
        Engine::RectTransform* placeholderRect = MakeRect("Placeholder", bg->GetTransform());
        placeholderRect->Stretch();
        auto* placeholder = placeholderRect->GetGameObject()->AddComponent<Engine::Text>();
        placeholder->SetText("请输入手机号");
        placeholder->RaycastTarget = false;
        field->SetPlaceholder(placeholder);
        return field;
    }

    Engine::Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    auto* group = MakeRect("Group", canvas->GetTransform())->GetGameObject()->AddComponent<Engine::ToggleGroup>();
    Engine::Toggle* t[3];
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        // The toggles are 60 wide and 100 apart, so a click on one cannot land on its neighbour.
        t[i] = MakeToggle("T" + std::to_string(i), {-100.0f + 100.0f * i, 0}, group);
        // The index is captured by value because the callback runs long after the loop variable is
        // gone.
        t[i]->OnValueChanged.Add([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    // No toggle has been switched on so far; the group makes its choice during this frame.
    Step();
    // Without switch-off the group turns its first toggle on when none is.
    EXPECT_TRUE(t[0]->IsOn());
    // The checkmark shows the state through its renderer alpha.
    EXPECT_EQ(t[0]->Checkmark()->RendererAlpha(), 1.0f);
    EXPECT_EQ(t[1]->Checkmark()->RendererAlpha(), 0.0f);

    // Drops whatever the automatic choice reported, so that the list holds only what the click
    // causes.
    events.clear();
    EXPECT_TRUE(Ui().Click("Canvas/T1"));
    // The toggle being switched off reports before the one that replaces it.
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_FALSE(t[0]->IsOn());

    events.clear();
    EXPECT_TRUE(Ui().Click("Canvas/T1"));
    EXPECT_TRUE(t[1]->IsOn()) << "the last one on cannot be switched off";
    EXPECT_TRUE(events.empty());

    // The same click that did nothing above now switches the toggle off and may leave the group
    // with none on.
    group->SetAllowSwitchOff(true);
    EXPECT_TRUE(Ui().Click("Canvas/T1"));
    EXPECT_EQ(events, (std::vector<std::string>{"1-"}));
    EXPECT_FALSE(group->AnyTogglesOn());

    // Setting toggles from code obeys the group as well: T2 replaces T0. Allowing switch-off
    // permits none on, but still not two.
    t[0]->SetIsOn(true);
    t[2]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Engine::Toggle*>{t[2]}));
}

TEST_F(WidgetTest, ValueChangedOnlyForRealChanges) {
    auto* toggle = MakeToggle("Toggle", {0, 200}, nullptr);
    auto* slider = MakeRect("Slider", canvas->GetTransform())->GetGameObject()->AddComponent<Engine::Slider>();
    auto* dropdown = MakeImage("Dropdown", canvas->GetTransform())->GetGameObject()->AddComponent<Engine::Dropdown>();
    dropdown->AddOptions({"A", "B", "C"});
    Engine::InputField* field = MakeField("Field", {0, -200});
    auto* number = MakeField("Number", {0, -300});
    number->SetContentType(Engine::InputField::ContentType::IntegerNumber);

    // One counter serves all the widgets, so an event from the wrong widget would also spoil a
    // case.
    int changes = 0;
    toggle->OnValueChanged.Add([&](bool) { ++changes; });
    slider->OnValueChanged.Add([&](float) { ++changes; });
    dropdown->OnValueChanged.Add([&](int) { ++changes; });
    field->OnValueChanged.Add([&](const std::string&) { ++changes; });
    number->OnValueChanged.Add([&](const std::string&) { ++changes; });

    struct Case {
        const char* name;
        std::function<void()> act;
        int expected;
    };
    // The cases run in order and share the widgets, so each starts from the value the one before
    // left; moving or removing one can change the counts after it. The slider goes 0, silently to
    // 1, stays at 1 when 5 is clamped, then 0.25, and drops to 0.1 when its maximum does. In the
    // number field "abc" is filtered to the empty text it already has, so nothing is reported,
    // while "x42" becomes "42" and counts once.
    const Case cases[] = {
        {"toggle same", [&] { toggle->SetIsOn(false); }, 0},
        {"toggle without notify", [&] { toggle->SetIsOnWithoutNotify(true); }, 0},
        {"toggle change", [&] { toggle->SetIsOn(false); }, 1},
        {"slider same", [&] { slider->SetValue(0.0f); }, 0},
        {"slider without notify", [&] { slider->SetValueWithoutNotify(1.0f); }, 0},
        {"slider clamped to the same", [&] { slider->SetValue(5.0f); }, 0},
        {"slider change", [&] { slider->SetValue(0.25f); }, 1},
        {"slider new range clamps", [&] { slider->SetMaxValue(0.1f); }, 1},
        {"dropdown same", [&] { dropdown->SetValue(0); }, 0},
        {"dropdown clamped to the same", [&] { dropdown->SetValue(-4); }, 0},
        {"dropdown without notify", [&] { dropdown->SetValueWithoutNotify(2); }, 0},
        {"dropdown change", [&] { dropdown->SetValue(1); }, 1},
        {"field same", [&] { field->SetText(""); }, 0},
        {"field without notify", [&] { field->SetTextWithoutNotify("abc"); }, 0},
        {"field change", [&] { field->SetText("abd"); }, 1},
        {"number filtered to the same", [&] { number->SetText("abc"); }, 0},
        {"number change", [&] { number->SetText("x42"); }, 1},
    };
    for (const Case& c : cases) {
        // Reset for each case, so the expected number is that of the single action.
        changes = 0;
        c.act();
        EXPECT_EQ(changes, c.expected) << c.name;
    }
    // The value comes from lowering the maximum, not from a call that set it.
    EXPECT_FLOAT_EQ(slider->Value(), 0.1f);
    EXPECT_EQ(number->Text(), "42");
}

TEST_F(WidgetTest, DropdownClampsShowsCaptionAndPicksFromItsList) {
    // Centred at (640, 560) on screen, with its lower edge at y 530. In the open list Item 0 then
    // takes 530 to 470 and Item 1 takes 470 to 410, which puts the centre of Item 1 at 440.
    Engine::Image* bg = MakeImage("Dropdown", canvas->GetTransform(), {300, 60}, {0, 200});
    auto* dropdown = bg->GetGameObject()->AddComponent<Engine::Dropdown>();
    Engine::RectTransform* labelRect = MakeRect("Label", bg->GetTransform());
    labelRect->Stretch();
    auto* caption = labelRect->GetGameObject()->AddComponent<Engine::Text>();
    caption->RaycastTarget = false;
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions({"一年级", "二年级", "三年级"});
    // Adding the options is enough to show the first one; no value has been set.
    EXPECT_EQ(caption->GetText(), "一年级");

    // Indices run from 0 to 2, so 7 is clamped to the last option and -1 further down to the
    // first.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->GetText(), "三年级");
    dropdown->SetValue(-1);
    EXPECT_EQ(dropdown->Value(), 0);

    std::vector<int> picked;
    // Added only now, so the clamping calls above leave no entries in the list.
    dropdown->OnValueChanged.Add([&](int v) { picked.push_back(v); });
    EXPECT_TRUE(Ui().Click("Canvas/Dropdown"));
    ASSERT_TRUE(dropdown->IsExpanded());
    // Items are named by index from 0, so Item 2 is the third option.
    EXPECT_TRUE(Ui().IsVisible("Canvas/Dropdown/Dropdown List/Item 2"));
    EXPECT_EQ(Ui().TextOf("Canvas/Dropdown/Dropdown List/Item 1"), "二年级");
    // The list hangs below the dropdown, one dropdown height per item.
    EXPECT_EQ(Ui().ScreenCenterOf("Canvas/Dropdown/Dropdown List/Item 1"), (Vector2{640, 560 - 30 - 60 - 30}));

    EXPECT_TRUE(Ui().Click("Canvas/Dropdown/Dropdown List/Item 1"));
    EXPECT_EQ(picked, (std::vector<int>{1}));
    EXPECT_EQ(caption->GetText(), "二年级");
    EXPECT_FALSE(dropdown->IsExpanded());
    // Closing removes the list object from the hierarchy instead of just hiding it.
    EXPECT_EQ(UiDriver::Find("Canvas/Dropdown/Dropdown List"), nullptr);

    // A tap outside closes the list without choosing.
    EXPECT_TRUE(Ui().Click("Canvas/Dropdown"));
    // The point is far from both the dropdown and the open list, which lie between x 490 and 790.
    Ui().Tap({50, 50});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picked, (std::vector<int>{1}));

    // The value was 1; with no options left it returns to 0 and the caption is emptied.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->GetText(), "");
}

TEST_F(WidgetTest, PasswordFieldMasksDisplayAndKeepsText) {
    Engine::InputField* field = MakeField("Password");
    field->SetContentType(Engine::InputField::ContentType::Password);
    std::vector<std::string> ended;
    field->OnEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
    // The placeholder shows only while the text is empty, so it must be gone once something is
    // typed.
    EXPECT_TRUE(Ui().IsVisible("Canvas/Password/Placeholder"));

    EXPECT_TRUE(Ui().Type("Canvas/Password", "abc123"));
    // Typing through the driver leaves the field focused, which the key presses below rely on.
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->Text(), "abc123");
    // One asterisk for each character; the real text stays available from Text().
    EXPECT_EQ(Ui().TextOf("Canvas/Password/Text"), "******");
    EXPECT_FALSE(Ui().IsVisible("Canvas/Password/Placeholder"));

    Ui().PressKey(Engine::KeyCode::Backspace);
    EXPECT_EQ(field->Text(), "abc12");
    // Return ends the edit: the field loses focus and OnEndEdit reports the final text once.
    Ui().PressKey(Engine::KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc12"}));

    // Shown in the clear after switching the content type, same text.
    field->SetContentType(Engine::InputField::ContentType::Standard);
    EXPECT_EQ(Ui().TextOf("Canvas/Password/Text"), "abc12");
    EXPECT_EQ(field->Text(), "abc12");

    // Typing goes nowhere while the field is not focused.
    Engine::EventSystem::InjectText("zzz");
    // The frame gives the injected text its chance to be delivered; without it the check would
    // prove nothing.
    Step();
    EXPECT_EQ(field->Text(), "abc12");
}

TEST_F(WidgetTest, InputFieldLimitAndContentTypes) {
    Engine::InputField* field = MakeField("Name");
    // The limit counts characters, not bytes: of five ideographs, three bytes each in UTF-8, four
    // are kept.
    field->SetCharacterLimit(4);
    EXPECT_TRUE(Ui().Type("Canvas/Name", "你好世界呀"));
    EXPECT_EQ(field->Text(), "你好世界");

    struct Case {
        Engine::InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    using CT = Engine::InputField::ContentType;
    // Filtering drops single characters and keeps the rest. An integer keeps a leading minus but
    // not a later one, a decimal keeps its first point, and an email address loses the repeated
    // dot and the second at sign.
    const Case cases[] = {
        {CT::IntegerNumber, "-12a3-", "-123"}, {CT::DecimalNumber, "1.2.3", "1.23"},
        {CT::Alphanumeric, "ab-c 9", "abc9"},  {CT::EmailAddress, "a..b@@c.cn", "a.b@c.cn"},
        {CT::Pin, "12ab34", "1234"},           {CT::Standard, "a b", "a b"},
    };
    field->SetCharacterLimit(0);
    for (const Case& c : cases) {
        // Emptied before the type changes, so nothing from the previous case is left under the new
        // rules.
        field->SetText("");
        field->SetContentType(c.type);
        field->SetText(c.typed);
        EXPECT_EQ(field->Text(), c.kept) << c.typed;
    }
    // The last case left the type at Standard, which shows the text as it is; Pin masks it as
    // Password does.
    EXPECT_EQ(field->DisplayText(), "a b");
    field->SetContentType(CT::Pin);
    field->SetText("1234");
    EXPECT_EQ(field->DisplayText(), "****");
}

// Adds a 400x300 scroll view with content 1000 high, so the content can travel 1000 - 300 = 700
// units.
class ScrollTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Engine::Image* view = MakeImage("Scroll View", canvas->GetTransform(), {400, 300});
        view->GetGameObject()->AddComponent<Engine::RectMask2D>();
        scroll = view->GetGameObject()->AddComponent<Engine::ScrollRect>();
        content = MakeImage("Content", view->GetTransform())->GetGameObject()->GetComponent<Engine::Image>();
        Engine::RectTransform* rt = Rect(content);
        // Anchored to the top edge across the full width, with the pivot at the top. The anchored
        // y is therefore 0 at the top of the content and grows to 700 as it is scrolled to the
        // end.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, 1000});
        rt->SetAnchoredPosition({0, 0});
        scroll->SetContent(rt);
        scroll->Horizontal = false;
        scroll->Movement = Engine::ScrollRect::MovementType::Clamped;
        scroll->OnValueChanged.Add([this](Vector2 p) { positions.push_back(p); });
        // The first frame settles the layout, and any position it reports is thrown away, so a
        // test sees only its own scrolling.
        Step();
        positions.clear();
    }
    float ContentY() const { return Rect(content)->AnchoredPosition().y; }

    Engine::ScrollRect* scroll = nullptr;
    Engine::Image* content = nullptr;
    std::vector<Vector2> positions;
};

TEST_F(ScrollTest, DragMovesContentAndStopsAtOnceWithoutInertia) {
    scroll->Inertia = false;
    Ui().Drag("Canvas/Scroll View", {0, 200}, 4);
    EXPECT_FLOAT_EQ(ContentY(), 200);
    ASSERT_FALSE(positions.empty());
    // The normalized position runs from 1 at the top to 0 at the end, so 200 of 700 gives about
    // 0.714.
    EXPECT_NEAR(positions.back().y, 1.0f - 200.0f / 700.0f, 1e-4f);
    EXPECT_EQ(scroll->Velocity(), Vector2::zero);
    // Ten more frames show that nothing keeps moving once the drag is over.
    RunFrames(10);
    EXPECT_FLOAT_EQ(ContentY(), 200);

    // Clamped: dragging far past the end stops at the end.
    Ui().Drag("Canvas/Scroll View", {0, 2000}, 4);
    // The drag asks for far more than the 700 units there are, and Clamped movement allows no
    // overshoot.
    EXPECT_FLOAT_EQ(ContentY(), 700);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollTest, InertiaCarriesOnAfterReleaseThenStops) {
    scroll->Inertia = true;
    Ui().Drag("Canvas/Scroll View", {0, 200}, 4);
    // Read after the driver has released the pointer and run some frames, so it is already past
    // the dragged 200.
    const float atRelease = ContentY();
    EXPECT_GT(atRelease, 200.0f) << "the frames after the release already coast";
    RunFrames(300);
    const float settled = ContentY();
    EXPECT_GT(settled, atRelease);
    // The velocity must reach exactly zero rather than fade for ever, and the five frames below
    // confirm that the content rests.
    EXPECT_EQ(scroll->Velocity(), Vector2::zero);
    RunFrames(5);
    EXPECT_FLOAT_EQ(ContentY(), settled);
}

TEST_F(ScrollTest, ButtonInsideContentClicksOnTapButNotOnScroll) {
    Engine::Button* button = MakeButton("Item", Rect(content), {200, 80});
    Rect(button)->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Places the button 150 below the top of the content, the middle of the 300 high view. After
    // scrolling by 100 it is still fully visible, so the click at the end can reach it.
    Rect(button)->SetAnchoredPosition({0, -150});
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });
    scroll->Inertia = false;
    // The drag starts on the button, yet the scroll view follows it and the press must not count
    // as a click.
    Ui().Drag("Canvas/Scroll View/Content/Item", {0, 100}, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(ContentY(), 100);
    EXPECT_EQ(button->CurrentSelectionState(), Engine::SelectionState::Selected) << "released, not stuck pressed";
    EXPECT_TRUE(Ui().Click("Canvas/Scroll View/Content/Item"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, SliderFollowsPressAndDragInItsHandleArea) {
    Engine::RectTransform* sliderRect = MakeRect("Slider", canvas->GetTransform(), {200, 20});
    auto* slider = sliderRect->GetGameObject()->AddComponent<Engine::Slider>();
    Engine::RectTransform* area = MakeRect("Handle Slide Area", sliderRect);
    // The area fills the slider, so the handle has the full 200 pixels as its track, x 540 to 740.
    area->Stretch();
    Engine::Image* handle = MakeImage("Handle", area, {20, 20});
    slider->SetHandleRect(Rect(handle));
    // Created last, it would lie over the handle and take the press meant for it, so it is moved
    // behind. It also gives the track outside the handle something to hit.
    MakeImage("Background", sliderRect, {200, 20})->GetGameObject()->GetTransform()->SetAsFirstSibling();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    // Added after the range and rounding are set, so only the pointer's changes are recorded.
    slider->OnValueChanged.Add([&](float v) { values.push_back(v); });

    EXPECT_TRUE(Ui().Click("Canvas/Slider"));
    // The click lands in the middle of the track, and half of the maximum 10 is 5.
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    EXPECT_EQ(Rect(handle)->AnchorMin().x, 0.5f);
    // Grabbing the handle and moving 50 px (a quarter of the track) adds 2.5, rounded to even.
    Ui().Drag("Canvas/Slider", {50, 0}, 2);
    EXPECT_FLOAT_EQ(slider->Value(), 8);
    // The drag takes two steps of 25 pixels, 1.25 each: 6.25 rounds to 6 and 7.5 to 8. The second
    // step counts from where the handle was grabbed; starting from the rounded 6 it would give
    // 7.25 and end at 7.
    EXPECT_EQ(values, (std::vector<float>{5, 6, 8}));
}

}  // namespace
}  // namespace Lumora::Testing
