/*
 * Builds the self-test's object tree and wires its buttons, toggles and sliders. Build adds the
 * FatigueUIManager first, and the page builders then store their objects in its handles, so a page
 * that skips a handle leaves the manager without it. Control passes through callbacks: some open
 * or close a panel directly, the others call the manager, the test panel or the result panel.
 * Creation order is also drawing order here: a later page covers an earlier one, and the result
 * holder is moved up once the test page exists.
 */
#include "HotUpdate/Myopia/VisualFatigueTest/VisualFatigueTestSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueResultData.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueResultPanel.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestItem.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestPanel.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestRecord.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueUIManager.h"
#include "Scripts/View/Loaders/LoadVideoUrl.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using Engine::Vector2;
using ScreenLayout::kAccent;
using ScreenLayout::kInk;
using ScreenLayout::kMuted;
using Ui = FatigueUIManager;

// Opening value of SliderSize. On that slider's range of 0.1 to 0.3 it puts the knob at (0.193 -
// 0.1) / 0.2, a little under half of the travel.
constexpr float kStartSize = 0.193f;
// Opening size of the card picture, about 1.59 times as wide as it is high. It is set apart from
// kStartSize, so changing one does not move the other.
constexpr Vector2 kCardSize{540.0f, 340.0f};
// The distance the screen opens with, a whole number of centimetres on the slider's 25-80 cm.
constexpr int kStartDistance = 40;
// Each confirmed first right answer of an eye's test.
constexpr int kValidate = 0;
// Shared by the page buttons. A pair placed at x -200 and 200 has centres 400 apart, which leaves
// a gap of 40 between two buttons 360 wide.
constexpr Vector2 kButton{360.0f, 130.0f};

// The optotype table: 57 steps, each E about 6% larger than the one before.
std::vector<float> OptotypeTable() {
    // Entry 0 is 8.0, entry 1 is 8.48 and entry 56 about 209. Each value comes from its own power
    // instead of the previous entry, so rounding does not build up along the table. The length has
    // to stay kSteps, because results are counted as 57 minus the step.
    std::vector<float> table;
    for (int i = 0; i < Ui::kSteps; ++i) table.push_back(8.0f * std::pow(1.06f, static_cast<float>(i)));
    return table;
}

// Gives the pages one size and place, so that an active page created later fully covers an earlier
// one. The active state is set before the caller adds any children, and what is added to an
// inactive page stays unseen until the page is opened.
GameObject* Page(const std::string& name, Transform* root, bool active) {
    GameObject* page = UiKit::Rect(name, root, {0.5f, 0.5f}, {1000.0f, 1560.0f}, {0.0f, -90.0f});
    UiKit::AddImage(page, ScenePalette::Card, true);
    page->SetActive(active);
    return page;
}

// A row of choices in a toggle group, child i worth `first + i`, the first one on.
GameObject* Choices(const std::string& name, Transform* parent, const std::vector<std::string>& labels, float y,
                    int first, Ui* ui, void (Ui::*handler)(int)) {
    // The caption is chosen by name, and any name but Age and Sex gets the glasses caption. It
    // hangs on the parent, not on the row, so the row's children are the toggles alone and child i
    // stays worth first + i.
    UiKit::LeftLabel(name + "Label", parent,
                     name == "Age"   ? "年龄"
                     : name == "Sex" ? "性别"
                                     : "眼镜",
                     44, kInk, {160.0f, 90.0f}, {120.0f, y});
    GameObject* row = UiKit::Rect(name, parent, {0.5f, 0.5f}, {760.0f, 110.0f}, {90.0f, y});
    auto* group = row->AddComponent<Engine::ToggleGroup>();
    // The row's width is shared equally: four ages get 190 each, two choices get 380 each.
    const float step = 760.0f / static_cast<float>(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        // For ages, first is 3, so the four toggles carry 3 to 6 and the last one stands for six
        // and over. The callers pass the manager's default as first, so the toggle that starts on
        // agrees with AgeNum, SexNum or GlassNum before anything is tapped.
        const int value = first + static_cast<int>(i);
        SceneUi::LabelledToggleLook look;
        look.RowSize = {step, 110.0f};
        // The box keeps 50 from the cell's left edge and the label takes the rest. In a 190 cell
        // the box sits at -45 and a label 90 wide, centred at 45, begins at 0, just right of it.
        look.BoxPosition = {-step / 2.0f + 50.0f, 0.0f};
        look.LabelSize = {step - 100.0f, 100.0f};
        look.LabelPosition = {45.0f, 0.0f};
        look.FontSize = 40;
        // Cell centres run from the row's left end at -380: with four choices they fall at -285,
        // -95, 95 and 285.
        Engine::Toggle* toggle =
            SceneUi::LabelledToggle(name + std::to_string(value), row->GetTransform(), labels[i],
                                    {-380.0f + step * (static_cast<float>(i) + 0.5f), 0.0f}, look, i == 0,
                                    [h = Handle<Ui>(ui), handler, value](Engine::Toggle* t) {
                                        // A toggle that has just gone off is ignored, so moving
                                        // from one choice to another reports the new value only.
                                        // The handle is tested because the toggle can outlive the
                                        // manager.
                                        if (h && t && t->IsOn()) (h.Get()->*handler)(value);
                                    });
        toggle->SetGroup(group);
    }
    return row;
}

// Builds the page the screen opens on, the only one created active. Its three rows feed the
// manager's toggle handlers, and the rows themselves are kept so the manager can reach the toggles
// by child index.
void BuildChoose(const Engine::Scene& scene, Ui* ui, Transform* root) {
    GameObject* page = Page("ChoosePanel", root, true);
    Transform* p = page->GetTransform();
    UiKit::Label("Hint", p, "先告诉我们孩子的情况", 48, kInk, {900.0f, 90.0f}, {0.0f, 640.0f});
    ui->Age = Choices("Age", p, {"3岁", "4岁", "5岁", "≥6岁"}, 440.0f, Ui::kAgeDefault, ui, &Ui::ToggleAge);
    ui->Sex = Choices("Sex", p, {"男孩", "女孩"}, 280.0f, Ui::kSexDefault, ui, &Ui::ToggleSex);
    ui->Glass = Choices("Glass", p, {"戴镜", "裸眼"}, 120.0f, Ui::kGlassDefault, ui, &Ui::ToggleGlass);
    // The number is the video's index and also the index of its title, so it must follow the order
    // of the titles in BuildVideo: 0 the introduction, 1 the card, 2 the distance.
    ScreenLayout::SoftButton("ButIntroduction", p, scene, "检测介绍", kButton, {-200.0f, -300.0f},
                             UiKit::Call(ui, &Ui::ButtonVideoPlay, 0));
    // Opens the size page without closing this one. ChoosePanel stays active underneath, hidden
    // because SizePanel has the same rectangle and is created later.
    ScreenLayout::MainButton("ButNext", p, scene, "下一步", kButton, {200.0f, -300.0f}, [h = Handle<Ui>(ui)] {
        if (h && h->SizePanel) h->SizePanel->SetActive(true);
    });
    ui->ChoosePanel = page;
}

void BuildSize(const Engine::Scene& scene, Ui* ui, Transform* root) {
    GameObject* page = Page("SizePanel", root, false);
    Transform* p = page->GetTransform();
    UiKit::Label("Hint", p, "把身份证放在屏幕上，拖动滑块让图片和卡片一样大", 38, kInk, {940.0f, 70.0f},
                 {0.0f, 640.0f});
    ui->SFZImage = SceneUi::Picture(UiKit::Rect("SFZImage", p, {0.5f, 0.5f}, kCardSize, {0.0f, 360.0f}), scene,
                                    "IdCard", ScenePalette::AccentSoft, false);
    // The callback passes the slider itself, so the manager reads the value from it. The range is
    // in the slider's own units, not in the picture's.
    ScreenLayout::Slider(scene, "SliderSize", p, {0.0f, 60.0f}, 0.1f, 0.3f, kStartSize,
                         [h = Handle<Ui>(ui)](Engine::Slider* s) {
                             if (h) h->OnSliderSizeValueChanged(s);
                         });
    ScreenLayout::SoftButton("ButHelpSize", p, scene, "怎么量？", kButton, {-200.0f, -200.0f},
                             UiKit::Call(ui, &Ui::ButtonVideoPlay, 1));
    ScreenLayout::MainButton("ButObtainSize", p, scene, "确定尺寸", kButton, {200.0f, -200.0f},
                             UiKit::Call(ui, &Ui::ButtonObtainSize));
    ui->SizePanel = page;
}

// Builds the distance page so that bar, number and slider agree from the start: all three come
// from kStartDistance, and a new opening distance needs a change there only.
void BuildDistance(const Engine::Scene& scene, Ui* ui, Transform* root) {
    GameObject* page = Page("DistancePanel", root, false);
    Transform* p = page->GetTransform();
    UiKit::Label("Hint", p, "眼睛离屏幕多远？", 44, kInk, {900.0f, 80.0f}, {0.0f, 640.0f});
    // Maps 25-80 cm onto the slider's 0-1. For 40 cm this is 15 / 55, about 0.273.
    const float start = static_cast<float>(kStartDistance - 25) / 55.0f;
    // The bar is 320 wide at 25 cm and grows by 1165 over the full range, so at 40 cm it opens
    // about 638 wide.
    GameObject* bar = UiKit::Rect("DistanceImage", p, {0.5f, 0.5f}, {start * 1165.0f + 320.0f, 40.0f}, {0.0f, 400.0f});
    ui->DistanceImage = SceneUi::Picture(bar, scene, "DistanceBar", kAccent, false);
    ui->TextCurrentDis =
        UiKit::Label("TextCurrentDis", p, std::to_string(kStartDistance), 60, kInk, {200.0f, 90.0f}, {-60.0f, 280.0f});
    UiKit::Label("Unit", p, "厘米", 44, kMuted, {120.0f, 90.0f}, {80.0f, 280.0f});
    // This slider runs from 0 to 1, not in centimetres, so its handler gets a fraction of the 55
    // cm span: 0 means 25 cm and 1 means 80 cm.
    ScreenLayout::Slider(scene, "SliderDistance", p, {0.0f, 150.0f}, 0.0f, 1.0f, start,
                         [h = Handle<Ui>(ui)](Engine::Slider* s) {
                             if (h) h->OnSliderDistanceValueChanged(s);
                         });
    ScreenLayout::SoftButton("ButHelpDistance", p, scene, "怎么选距离？", kButton, {-200.0f, -200.0f},
                             UiKit::Call(ui, &Ui::ButtonVideoPlay, 2));
    ScreenLayout::MainButton("ButStartTest", p, scene, "开始检测", kButton, {200.0f, -200.0f},
                             UiKit::Call(ui, &Ui::ButtonStartTest));
    ui->DistancePanel = page;
}

// Both marks lie on the same spot and are created active, so they overlap until one is switched
// off. Their order matters, since they are told apart by child index: 0 good, 1 bad.
GameObject* Marks(const std::string& name, Transform* parent, Vector2 position) {
    GameObject* eye = UiKit::Rect(name, parent, {0.5f, 0.5f}, {90.0f, 90.0f}, position);
    UiKit::Label("Good", eye->GetTransform(), "✓", 64, ScenePalette::Green, {90.0f, 90.0f}, {});
    UiKit::Label("Bad", eye->GetTransform(), "✗", 64, ScenePalette::Orange, {90.0f, 90.0f}, {});
    return eye;
}

// Builds the page where the optotype is shown and answered. It needs the result panel to exist
// already, because the test panel keeps a handle to it for the end of an eye's test.
void BuildTest(const Engine::Scene& scene, Ui* ui, FatigueResultPanel* result, Transform* root) {
    GameObject* page = Page("TestPanel", root, false);
    // The component sits on the page itself, so it is active only while TestPanel is open.
    auto* test = page->AddComponent<FatigueTestPanel>();
    Transform* p = page->GetTransform();
    test->UIManager = ui;
    test->ResultPanel = result;
    test->Validate = kValidate;
    // The two titles share one place and differ only in the eye they name, so one of them is meant
    // to be visible at a time.
    ui->RightTitle =
        UiKit::Label("RightTitle", p, "遮住左眼，测右眼", 52, kInk, {900.0f, 90.0f}, {0.0f, 660.0f})->GetGameObject();
    ui->LeftTitle =
        UiKit::Label("LeftTitle", p, "遮住右眼，测左眼", 52, kInk, {900.0f, 90.0f}, {0.0f, 660.0f})->GetGameObject();
    test->TextCurrentNum = UiKit::Label("TextCurrentNum", p, "", 44, kMuted, {600.0f, 80.0f}, {0.0f, 560.0f});
    GameObject* e = UiKit::Rect("EImage", p, {0.5f, 0.5f}, {100.0f, 100.0f}, {0.0f, 250.0f});
    const auto sprite = SceneArt(scene).Ui("OptotypeE");
    // White leaves the sprite's own colours as they are. When the art is absent the image is a
    // plain rectangle, and black keeps it visible on the card.
    test->EImage = UiKit::AddImage(e, sprite ? Color::white : Color::black, false);
    if (sprite) test->EImage->SetSprite(sprite);
    // The manager and the test panel get handles to the same object, so either can show or hide
    // the mark. The same holds for WrongImage, which shares this position.
    ui->CorrectImage = test->CorrectImage =
        UiKit::Label("CorrectImage", p, "✓", 80, ScenePalette::Green, {120.0f, 120.0f}, {360.0f, 250.0f})
            ->GetGameObject();
    ui->WrongImage = test->WrongImage =
        UiKit::Label("WrongImage", p, "✗", 80, ScenePalette::Orange, {120.0f, 120.0f}, {360.0f, 250.0f})
            ->GetGameObject();
    // Directions are numbered counter-clockwise from the right: 0 right, 1 up, 2 left, 3 down.
    // Labels, places and the value sent to ButtonSelectDir all use this index, so reordering one
    // array alone would make a button report another direction than it shows.
    const std::array<const char*, 4> labels{"向右", "向上", "向左", "向下"};
    // A cross around (0, -250). The upper and lower buttons are 150 away from the middle row,
    // which leaves 20 between buttons 130 high.
    const std::array<Vector2, 4> places{{{180.0f, -250.0f}, {0.0f, -100.0f}, {-180.0f, -250.0f}, {0.0f, -400.0f}}};
    for (int dir = 0; dir < 4; ++dir) {
        ScreenLayout::MainButton("Dir" + std::to_string(dir), p, scene, labels[dir], {200.0f, 130.0f}, places[dir],
                                 UiKit::Call(test, &FatigueTestPanel::ButtonSelectDir, dir));
    }
    ui->Test = test;
    ui->TestPanel = page;
}

// A result card (object `name`): the head, the phone number, both eyes with their marks, the conditions and the
// advice.
FatigueResultData* BuildCard(const Engine::Scene& scene, const std::string& name, Transform* parent, Ui* ui) {
    // Called twice, for the result after a test and for the details of a record, and each card
    // gets its own FatigueResultData. The value texts start empty and are filled through that
    // component.
    GameObject* card = UiKit::Rect(name, parent, {0.5f, 0.5f}, {940.0f, 1120.0f}, {0.0f, 120.0f});
    UiKit::AddImage(card, ScenePalette::AccentSoft, true);
    auto* data = card->AddComponent<FatigueResultData>();
    Transform* c = card->GetTransform();
    const SceneArt art(scene);
    data->UIManager = ui;
    // The three heads are kept on the data component because HeadImage is created without a sprite
    // and gets its picture only when a person's data is shown.
    data->BoySprite = art.Ui("Head0");
    data->GirlSprite = art.Ui("Head1");
    data->OtherSprite = art.Ui("Head2");
    data->HeadImage = UiKit::AddImage(UiKit::Rect("HeadImage", c, {0.5f, 0.5f}, {160.0f, 160.0f}, {-330.0f, 440.0f}),
                                      ScenePalette::Card, false);
    data->PhoneNumText = UiKit::LeftLabel("PhoneNumText", c, "", 40, kInk, {500.0f, 80.0f}, {260.0f, 470.0f});
    data->TextAge = UiKit::LeftLabel("TextAge", c, "", 36, kMuted, {200.0f, 70.0f}, {260.0f, 400.0f});
    data->TextGlass = UiKit::LeftLabel("TextGlass", c, "", 36, kMuted, {240.0f, 70.0f}, {480.0f, 400.0f});
    UiKit::Label("RightLabel", c, "右眼", 40, kInk, {200.0f, 70.0f}, {-200.0f, 260.0f});
    UiKit::Label("LeftLabel", c, "左眼", 40, kInk, {200.0f, 70.0f}, {200.0f, 260.0f});
    data->RightEyeText = UiKit::Label("RightEyeText", c, "", 72, kAccent, {200.0f, 110.0f}, {-200.0f, 160.0f});
    data->LeftEyeText = UiKit::Label("LeftEyeText", c, "", 72, kAccent, {200.0f, 110.0f}, {200.0f, 160.0f});
    // Each pair of marks stands 140 to the right of its eye's value: -200 becomes -60 for the
    // right eye, 200 becomes 340 for the left.
    data->RightEye2 = Marks("RightEye2", c, {-60.0f, 160.0f});
    data->LeftEye = Marks("LeftEye", c, {340.0f, 160.0f});
    data->TextTestTimeLeft = UiKit::Label("TextTestTimeLeft", c, "", 34, kMuted, {880.0f, 60.0f}, {0.0f, 50.0f});
    data->TextDistance = UiKit::Label("TextDistance", c, "", 34, kInk, {280.0f, 60.0f}, {-300.0f, -30.0f});
    data->TextBrightness = UiKit::Label("TextBrightness", c, "", 34, kInk, {280.0f, 60.0f}, {0.0f, -30.0f});
    data->TextStartNum = UiKit::Label("TextStartNum", c, "", 34, kInk, {280.0f, 60.0f}, {300.0f, -30.0f});
    // The one text on the card that starts with wording of its own, so the card has general advice
    // even before anything is written to it.
    data->TextSuggestion = UiKit::Label("TextSuggestion", c, "请坚持科学用眼，定期检测视疲劳。", 38, kInk,
                                        {860.0f, 300.0f}, {0.0f, -280.0f});
    return data;
}

// Builds the page after the first eye and the page after both. The component goes on an active
// holder above the two pages, so hiding either page does not switch it off.
FatigueResultPanel* BuildResults(const Engine::Scene& scene, Ui* ui, Transform* root) {
    GameObject* holder = UiKit::Stretched("ResultPanel", root);
    auto* result = holder->AddComponent<FatigueResultPanel>();
    result->UIManager = ui;

    GameObject* one = Page("OneEyeResultPanel", holder->GetTransform(), false);
    Transform* o = one->GetTransform();
    UiKit::Label("Title", o, "右眼检测完成", 56, kInk, {900.0f, 100.0f}, {0.0f, 600.0f});
    ui->TextRightResult = UiKit::Label("TextRightResult", o, "", 96, kAccent, {300.0f, 140.0f}, {0.0f, 400.0f});
    ui->RightEye1 = Marks("RightEye1", o, {200.0f, 400.0f});
    ui->TextTestTimeRight = UiKit::Label("TextTestTimeRight", o, "", 36, kMuted, {900.0f, 70.0f}, {0.0f, 250.0f});
    ui->TextCountDown = UiKit::Label("TextCountDown", o, "", 48, kInk, {900.0f, 90.0f}, {0.0f, 100.0f});
    // RestartTest takes 1 for the right eye and 0 for the left. The retest button on the two-eye
    // page also passes 1, so a full repeat begins with the right eye again.
    ScreenLayout::SoftButton("ButRetestRight", o, scene, "重测右眼", kButton, {-200.0f, -200.0f},
                             UiKit::Call(result, &FatigueResultPanel::RestartTest, 1));
    ScreenLayout::MainButton("ButTestLeft", o, scene, "测左眼", kButton, {200.0f, -200.0f},
                             UiKit::Call(result, &FatigueResultPanel::RestartTest, 0));
    ui->OneEyeResultPanel = one;

    GameObject* two = Page("TwoEyeResultPanel", holder->GetTransform(), false);
    result->ResultData = BuildCard(scene, "ResultCard", two->GetTransform(), ui);
    // The card is centred at 120 and 1120 high, so it ends at -440. Buttons at -620 start at -555
    // and stay clear of it.
    ScreenLayout::SoftButton("ButRetest", two->GetTransform(), scene, "重新检测", kButton, {-200.0f, -620.0f},
                             UiKit::Call(result, &FatigueResultPanel::RestartTest, 1));
    ScreenLayout::MainButton("ButHome", two->GetTransform(), scene, "返回首页", kButton, {200.0f, -620.0f},
                             UiKit::Call(ui, &Ui::ButtonBack));
    ui->TwoEyeResultPanel = two;
    ui->ResultPanel = result;
    return result;
}

// Modal returns the outer panel and hands back its body through the last argument. Content goes
// into the body, but the manager keeps the outer panel, so that showing or hiding it takes the
// whole dialog along.
void BuildVideo(const Engine::Scene& scene, Ui* ui, Transform* root) {
    GameObject* body = nullptr;
    GameObject* panel = ScreenLayout::Modal("VideoPanel", root, scene, {1000.0f, 900.0f}, &body);
    Transform* b = body->GetTransform();
    GameObject* titles = UiKit::Rect("Titles", b, {0.5f, 0.5f}, {800.0f, 90.0f}, {0.0f, 370.0f});
    // The order is the video index used by the help buttons. The titles share one position, so
    // their child index, not their place, tells them apart.
    for (const char* title : {"视疲劳检测介绍", "怎么量身份证", "怎么选距离"}) {
        UiKit::Label(title, titles->GetTransform(), title, 52, kInk, {800.0f, 90.0f}, {});
    }
    ui->Titles = titles;
    // 900 by 506 is 16:9 to within a unit.
    ui->VideoPlayer = SceneUi::VideoScreen("Video", b, {900.0f, 506.0f}, {0.0f, 40.0f}, kAccent);
    ScreenLayout::SoftButton("ButVideoBack", b, scene, "关闭", kButton, {0.0f, -340.0f},
                             UiKit::Call(ui, &Ui::ButtonVideoBack));
    ui->VideoPanel = panel;
}

// Builds the history list, the card its lines open and the one row the list works from. The record
// component is returned because the top bar's button can be made only once it exists.
FatigueTestRecord* BuildRecord(const Engine::Scene& scene, Ui* ui, Transform* root) {
    const ScreenLayout::RecordFrame frame =
        ScreenLayout::RecordPanel(root, scene, "视疲劳检测记录", FatigueTestRecord::kFirstYear, 6);
    auto* record = frame.Panel->AddComponent<FatigueTestRecord>();
    record->DropdownYear = frame.Year;
    record->DropdownMonth = frame.Month;
    record->Content = ScreenLayout::RecordList(frame, "Content", 12.0f);

    // The card a line opens, over the list.
    GameObject* details = UiKit::Stretched("Details", root);
    UiKit::AddImage(details, ScenePalette::Shade, true);
    // The returned data component is not stored here; the row below is given only the Details
    // object that contains it.
    BuildCard(scene, "DetailCard", details->GetTransform(), ui);
    ScreenLayout::SoftButton("ButCloseDetails", details->GetTransform(), scene, "关闭", kButton, {0.0f, -620.0f},
                             [d = Handle<GameObject>(details)] {
                                 if (d) d->SetActive(false);
                             });
    details->SetActive(false);

    // A single row is built and left inactive, so the list does not open with a blank line. The
    // record reaches it through TestItem.
    GameObject* row = ScreenLayout::RecordRow(frame, "TestItem");
    auto* item = row->AddComponent<FatigueTestItem>();
    Transform* r = row->GetTransform();
    item->CreateTimeStrText = UiKit::LeftLabel("CreateTimeStrText", r, "", 32, kInk, {260.0f, 100.0f}, {140.0f, 0.0f});
    // The right eye's glasses and value take the upper half of the row at y 25, the left eye's the
    // lower half at -25.
    item->IsRGlassesText = UiKit::LeftLabel("IsRGlassesText", r, "", 30, kMuted, {150.0f, 50.0f}, {360.0f, 25.0f});
    item->RightEyeText = UiKit::LeftLabel("RightEyeText", r, "", 32, kInk, {80.0f, 50.0f}, {500.0f, 25.0f});
    item->IsLGlassesText = UiKit::LeftLabel("IsLGlassesText", r, "", 30, kMuted, {150.0f, 50.0f}, {360.0f, -25.0f});
    item->LeftEyeText = UiKit::LeftLabel("LeftEyeText", r, "", 32, kInk, {80.0f, 50.0f}, {500.0f, -25.0f});
    // Created with an empty callback, since BindDetails attaches the action. Keep that call after
    // ButDetails and Details have both been set.
    item->ButDetails = ScreenLayout::SoftButton("ButDetails", r, scene, "详情", {160.0f, 90.0f}, {340.0f, 0.0f}, {});
    item->Details = details;
    item->BindDetails();
    row->SetActive(false);
    record->TestItem = item;
    record->NullImage = ScreenLayout::RecordFooter(frame, scene, "NullImage");
    return record;
}

}  // namespace

// Objects (for buttons and tests): FatigueCanvas/VisualFatigueTest/{TopBar/{ButBack,ButRecord},
// ChoosePanel/{Age/Age<3..6>,Sex/Sex<1|2>,Glass/Glass<1|2>,ButIntroduction,ButNext},
// SizePanel/{SFZImage,SliderSize,ButHelpSize,ButObtainSize},
// DistancePanel/{DistanceImage,TextCurrentDis,SliderDistance,ButHelpDistance,ButStartTest},
// TestPanel/{RightTitle,LeftTitle,TextCurrentNum,EImage,CorrectImage,WrongImage,Dir<0..3>},
// ResultPanel/{OneEyeResultPanel/{TextRightResult,RightEye1,TextCountDown,ButRetestRight,ButTestLeft},
// TwoEyeResultPanel/{ResultCard/...,ButRetest,ButHome}}, VideoPanel/Body/..., RecordPanel/Body/..., Details/DetailCard}
void VisualFatigueTestSceneBuilder::Build(Engine::Scene& scene) {
    GameObject* screen = ScreenLayout::ScreenRoot("FatigueCanvas", "VisualFatigueTest", scene);
    auto* ui = screen->AddComponent<Ui>();
    // Filled before any page is built, so the table is complete by the time a callback can start a
    // test.
    ui->FatigueVisualData = OptotypeTable();
    Transform* root = screen->GetTransform();
    Transform* bar = ScreenLayout::TopBar(root, scene, "视疲劳自测", "ButBack", UiKit::Call(ui, &Ui::ButtonBack));
    BuildChoose(scene, ui, root);
    BuildSize(scene, ui, root);
    BuildDistance(scene, ui, root);
    // The results come before the test page because BuildTest stores this pointer in the test
    // panel.
    FatigueResultPanel* result = BuildResults(scene, ui, root);
    BuildTest(scene, ui, result, root);
    // The test page was created after the result holder and would cover it. Moving the holder to
    // the end puts the results on top, and the video and record panels, created next, still go
    // above them.
    result->GetGameObject()->GetTransform()->SetAsLastSibling();
    BuildVideo(scene, ui, root);
    FatigueTestRecord* record = BuildRecord(scene, ui, root);
    // Comes last although the bar was made first, because the button needs the finished record.
    ScreenLayout::RecordButton(bar, scene, record);
}
