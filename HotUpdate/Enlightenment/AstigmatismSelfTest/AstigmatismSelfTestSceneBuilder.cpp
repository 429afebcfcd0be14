/*
 * Builds the whole self-test screen in code: panels, pictures, labels and buttons, with the
 * AstigmatiTest component on the screen root. The build functions store the objects they make in
 * that component's handles, and its handlers later show, hide and fill them. Movement between
 * panels is split: some buttons call a handler that switches panels itself, while the choice
 * buttons add a switch of their own. The history panel carries a separate AstigmatiTestRecord
 * component, linked to the test at the end.
 */
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatismSelfTestSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTest.h"
#include "HotUpdate/Enlightenment/AstigmatismSelfTest/AstigmatiTestRecord.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using Engine::Vector2;
using ScreenLayout::kInk;
using ScreenLayout::kMuted;

constexpr Vector2 kDialSize{820.0f, 820.0f};
// The choice pictures, the test dial and the toggle parent all use this height, which keeps the
// numbered spokes centred on the dial. Change it here and they move together.
constexpr float kDialY = 220.0f;
constexpr int kFirstYear = 2025;
constexpr int kYears = 6;

// Panels made here start hidden and wait for a button. MainPlane and NumberPlane use
// UiKit::Stretched directly because each must be visible as soon as its parent is.
GameObject* Panel(const std::string& name, Transform* parent) {
    GameObject* panel = UiKit::Stretched(name, parent);
    panel->SetActive(false);
    return panel;
}

// Both callables are moved into the closure, which therefore owns them after the build function
// returns. The first has finished before the second starts.
std::function<void()> Then(std::function<void()> first, std::function<void()> second) {
    return [first = std::move(first), second = std::move(second)] {
        first();
        second();
    };
}

// Each side is looked up at click time, so if one object is gone the other is still switched.
std::function<void()> Switch(GameObject* from, GameObject* to) {
    return [f = Handle<GameObject>(from), t = Handle<GameObject>(to)] {
        if (GameObject* g = f.Get()) g->SetActive(false);
        if (GameObject* g = t.Get()) g->SetActive(true);
    };
}

// The two ways out every result panel offers: the test again, or home.
void ResultButtons(const Engine::Scene& scene, AstigmatiTest* test, Transform* parent) {
    // The handler names read crosswise: ButBackHome reloads the scene and so restarts the test,
    // while BackBtnOnClick, also used by the top bar, is the way home.
    ScreenLayout::SoftButton("ButRestart", parent, scene, "重新测试", {400.0f, 140.0f}, {-220.0f, -700.0f},
                             UiKit::Call(test, &AstigmatiTest::ButBackHome));
    ScreenLayout::MainButton("ButHome", parent, scene, "返回首页", {400.0f, 140.0f}, {220.0f, -700.0f},
                             UiKit::Call(test, &AstigmatiTest::BackBtnOnClick));
}

void BuildMain(const Engine::Scene& scene, AstigmatiTest* test, Transform* root) {
    GameObject* main = UiKit::Stretched("MainPlane", root);
    test->MainPlane = main;
    Transform* m = main->GetTransform();
    SceneUi::Picture(UiKit::Rect("Dial", m, {0.5f, 0.5f}, {560.0f, 560.0f}, {0.0f, 340.0f}), scene, "DialPreview",
                     ScenePalette::AccentSoft, false);
    UiKit::Label("Hint", m, "请在明亮处，距离屏幕约40厘米，\n用手遮住一只眼睛，再选择要测试的眼睛", 44, kInk,
                 {960.0f, 180.0f}, {0.0f, -90.0f})
        ->SetLineSpacing(1.3f);
    // The eye buttons need a closure of their own because the handler takes an argument: false for
    // the left eye, true for the right.
    ScreenLayout::MainButton("ButLeftEye", m, scene, "测左眼", {400.0f, 150.0f}, {-220.0f, -360.0f},
                             [t = Handle<AstigmatiTest>(test)] {
                                 if (t.Alive()) t->ButChoiceEye(false);
                             });
    ScreenLayout::MainButton("ButRightEye", m, scene, "测右眼", {400.0f, 150.0f}, {220.0f, -360.0f},
                             [t = Handle<AstigmatiTest>(test)] {
                                 if (t.Alive()) t->ButChoiceEye(true);
                             });
}

// Both target panels are passed in already created, since the two buttons capture them as the
// places to go next. They may still be empty at this point.
void BuildChoice(const Engine::Scene& scene, AstigmatiTest* test, GameObject* testPlane, GameObject* clearPlane,
                 Transform* root) {
    GameObject* choice = Panel("ChiocePlane", root);
    test->ChiocePlane = choice;
    Transform* c = choice->GetTransform();
    // The left and right pictures share one size and position. ButChoiceEye shows one and hides
    // the other before the question is seen, so they don't overlap on screen.
    GameObject* left = UiKit::Rect("CImageL", c, {0.5f, 0.5f}, kDialSize, {0.0f, kDialY});
    SceneUi::Picture(left, scene, "DialLeft", ScenePalette::AccentSoft, false);
    GameObject* right = UiKit::Rect("CImageR", c, {0.5f, 0.5f}, kDialSize, {0.0f, kDialY});
    SceneUi::Picture(right, scene, "DialRight", ScenePalette::AccentSoft, false);
    test->CImageL = left;
    test->CImageR = right;
    UiKit::Label("Question", c, "所有方向的线条看起来一样黑、一样清晰吗？", 44, kInk, {1000.0f, 90.0f},
                 {0.0f, -330.0f});
    const Handle<AstigmatiTest> t(test);
    // ButClear(true) changes nothing in the component, so the switch to the clear panel is the
    // whole effect of this button.
    ScreenLayout::SoftButton("ButClear", c, scene, "一样清晰", {400.0f, 150.0f}, {-220.0f, -520.0f},
                             Then(
                                 [t] {
                                     if (t.Alive()) t->ButClear(true);
                                 },
                                 Switch(choice, clearPlane)));
    // The order matters here: ButClear(false) makes the fresh set of spokes while TestPlane is
    // still hidden, and only then does the switch reveal them.
    ScreenLayout::MainButton("ButNotClear", c, scene, "有的不一样", {400.0f, 150.0f}, {220.0f, -520.0f},
                             Then(
                                 [t] {
                                     if (t.Alive()) t->ButClear(false);
                                 },
                                 Switch(choice, testPlane)));
}

// TestPlane holds two sibling panels, NumberPlane for marking and AnswerPlane for the outcome.
// ButAnswer swaps them, and only once at least one spoke is marked.
void BuildTest(const Engine::Scene& scene, AstigmatiTest* test, GameObject* testPlane) {
    test->TestPlane = testPlane;
    Transform* p = testPlane->GetTransform();
    GameObject* numbers = UiKit::Stretched("NumberPlane", p);
    test->NumberPlane = numbers;
    Transform* n = numbers->GetTransform();
    GameObject* dial = UiKit::Rect("Dial", n, {0.5f, 0.5f}, kDialSize, {0.0f, kDialY});
    SceneUi::Picture(dial, scene, "DialSpokes", ScenePalette::AccentSoft, false);
    // A parent of zero size at the dial's centre, so the positions SetToggle computes are plain
    // offsets from that centre. With the default radius of 380 the spoke centres fall just inside
    // the picture's half width of 410.
    GameObject* parent = UiKit::Rect("ToggleParent", n, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, kDialY});
    test->ToggleParent = parent;

    // The spoke template: a round box that turns blue when marked, its number on it.
    GameObject* spoke = UiKit::Rect("Toggle", n, {0.5f, 0.5f}, {96.0f, 96.0f}, {0.0f, 0.0f});
    SceneUi::Picture(spoke, scene, "SpokeBox", ScenePalette::Card);
    // This blue is the same as kLabelOff. OnSpokeChanged turns the number white when the spoke is
    // marked; otherwise it would vanish into the mark.
    Engine::Image* mark = SceneUi::Picture(UiKit::Stretched("Checkmark", spoke->GetTransform()), scene, "SpokeOn",
                                           Color{0.02745098f, 0.654902f, 0.99215686f, 1.0f}, false);
    // The name and the place as a direct child both matter, because the test finds the number text
    // by looking up "Label" on the toggle. The text is empty until SetToggle writes each copy's
    // number.
    UiKit::AddText(UiKit::Stretched("Label", spoke->GetTransform()), "", 44, AstigmatiTest::kLabelOff);
    auto* toggle = spoke->AddComponent<Engine::Toggle>();
    toggle->SetCheckmark(mark);
    toggle->SetIsOnWithoutNotify(false);
    // Only the copies are ever meant to be seen, and SetToggle activates each one after copying
    // it.
    spoke->SetActive(false);
    test->Toggle = toggle;

    UiKit::Label("Hint", n, "点一点看起来更黑、更清晰的线条的数字", 42, kInk, {1000.0f, 80.0f}, {0.0f, -330.0f});
    ScreenLayout::MainButton("ButAnswer", n, scene, "查看结果", {600.0f, 150.0f}, {0.0f, -560.0f},
                             UiKit::Call(test, &AstigmatiTest::ButAnswer));

    GameObject* answer = Panel("AnswerPlane", p);
    test->AnswerPlane = answer;
    Transform* a = answer->GetTransform();
    GameObject* white = UiKit::Rect("AImageW", a, {0.5f, 0.5f}, {560.0f, 560.0f}, {0.0f, 420.0f});
    SceneUi::Picture(white, scene, "AnswerDial", ScenePalette::AccentSoft, false);
    GameObject* yellow = UiKit::Rect("AImageY", a, {0.5f, 0.5f}, {200.0f, 200.0f}, {300.0f, 620.0f});
    SceneUi::Picture(yellow, scene, "AnswerStar", ScenePalette::Orange, false);
    test->AImageW = white;
    test->AImageY = yellow;
    UiKit::Label("Title", a, "你标记的线条方向", 48, kInk, {900.0f, 90.0f}, {0.0f, 40.0f});
    // Stays empty until ButAnswer writes the sorted numbers, for example "3;15".
    test->TextAnswer = UiKit::Label("TextAnswer", a, "", 64, ScenePalette::Accent, {960.0f, 120.0f}, {0.0f, -90.0f});
    UiKit::Label("Advice", a, "这些方向的线条看起来不一样，可能有散光，\n请家长带孩子到医院做进一步检查", 40, kMuted,
                 {980.0f, 150.0f}, {0.0f, -300.0f})
        ->SetLineSpacing(1.3f);
    ResultButtons(scene, test, a);
}

// The test component has no handle to this panel. It is reached only through the switch on the
// "ButClear" button and left through the two result buttons.
void BuildClear(const Engine::Scene& scene, AstigmatiTest* test, GameObject* clearPlane) {
    Transform* c = clearPlane->GetTransform();
    SceneUi::Picture(UiKit::Rect("Picture", c, {0.5f, 0.5f}, {560.0f, 560.0f}, {0.0f, 420.0f}), scene, "AnswerDial",
                     ScenePalette::AccentSoft, false);
    UiKit::Label("Text", c, "所有方向一样清晰，\n暂未发现散光迹象，继续保持哦！", 48, kInk, {980.0f, 200.0f},
                 {0.0f, -80.0f})
        ->SetLineSpacing(1.3f);
    ResultButtons(scene, test, c);
}

AstigmatiTestRecord* BuildRecord(const Engine::Scene& scene, AstigmatiTest* test, Transform* root) {
    const ScreenLayout::RecordFrame frame = ScreenLayout::RecordPanel(root, scene, "散光自测记录", kFirstYear, kYears);
    // The component sits on the panel object itself, so its GetGameObject() is the very panel that
    // the open and close requests act on.
    auto* record = frame.Panel->AddComponent<AstigmatiTestRecord>();
    record->DropdownYear = frame.Year;
    record->DropdownMonth = frame.Month;
    // The new index is ignored because the handler reads the dropdown itself. Restoring a stored
    // value on opening sets it without notifying, so it doesn't arrive here.
    frame.Year->OnValueChanged.Add([r = Handle<AstigmatiTestRecord>(record)](int) {
        if (r.Alive()) r->DropdownYearOnValueChanged();
    });
    frame.Month->OnValueChanged.Add([r = Handle<AstigmatiTestRecord>(record)](int) {
        if (r.Alive()) r->DropdownMonthOnValueChanged();
    });

    record->ItemContent = ScreenLayout::RecordList(frame, "ItemContent");
    // CreatList copies this row and fills it by child name, so "TextTime", "TextEyes" and
    // "TextLine" must stay the same in both places.
    GameObject* item = ScreenLayout::RecordRow(frame, "ViewItem");
    UiKit::LeftLabel("TextTime", item->GetTransform(), "", 36, kInk, {300.0f, 100.0f}, {170.0f, 0.0f});
    UiKit::LeftLabel("TextEyes", item->GetTransform(), "", 36, kInk, {160.0f, 100.0f}, {420.0f, 0.0f});
    UiKit::LeftLabel("TextLine", item->GetTransform(), "", 36, kInk, {340.0f, 100.0f}, {680.0f, 0.0f});
    // Copies start out inactive like the template, which is why CreatList activates every row it
    // fills.
    item->SetActive(false);
    record->ViewItem = item;
    // The returned object is what CreatList shows when there are no entries. The callback closes
    // the whole record panel, and a panel that no longer exists is ignored by ButtonCloseObject.
    record->EmptyPanel = ScreenLayout::RecordFooter(
        frame, scene, "EmptyPanel", [t = Handle<AstigmatiTest>(test), p = Handle<GameObject>(frame.Panel)] {
            if (t.Alive()) t->ButtonCloseObject(p.Get());
        });
    return record;
}

}  // namespace

// Objects (for buttons and tests): AstigmatiCanvas/AstigmatismSelfTest/{TopBar/{ButBack,ButRecord},MainPlane,
// ChiocePlane/{CImageL,CImageR,ButClear,ButNotClear}, TestPlane/NumberPlane/{ToggleParent/<1..24>,ButAnswer},
// TestPlane/AnswerPlane/{TextAnswer,ButRestart,ButHome}, ClearPlane, RecordPanel/Body/...}
void AstigmatismSelfTestSceneBuilder::Build(Engine::Scene& scene) {
    // The component has to exist before any panel is built, since the build functions write their
    // objects into it and bind buttons to it.
    GameObject* screen = ScreenLayout::ScreenRoot("AstigmatiCanvas", "AstigmatismSelfTest", scene);
    auto* test = screen->AddComponent<AstigmatiTest>();
    Transform* root = screen->GetTransform();
    Transform* t =
        ScreenLayout::TopBar(root, scene, "散光自测", "ButBack", UiKit::Call(test, &AstigmatiTest::BackBtnOnClick));

    BuildMain(scene, test, root);
    // These two are created empty ahead of BuildChoice, whose buttons need them as targets, and
    // are filled by BuildTest and BuildClear afterwards.
    GameObject* testPlane = Panel("TestPlane", root);
    GameObject* clearPlane = Panel("ClearPlane", root);
    BuildChoice(scene, test, testPlane, clearPlane, root);
    BuildTest(scene, test, testPlane);
    BuildClear(scene, test, clearPlane);
    AstigmatiTestRecord* record = BuildRecord(scene, test, root);
    test->record = record;
    // The button belongs to the top bar made earlier, but is added last because it needs the
    // finished record panel.
    ScreenLayout::SoftButton("ButRecord", t, scene, "记录", {200.0f, 100.0f}, {410.0f, 0.0f},
                             [test = Handle<AstigmatiTest>(test), panel = Handle<GameObject>(record->GetGameObject())] {
                                 // The panel is opened first, then RecordBtnOnClick restores the
                                 // dropdowns and draws the list in it.
                                 ScreenCtrBase::OpenObject(panel.Get());
                                 if (test.Alive()) test->RecordBtnOnClick();
                             });
}
