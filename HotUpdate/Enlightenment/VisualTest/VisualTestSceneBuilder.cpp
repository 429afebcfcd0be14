/*
 * Builds the whole acuity test screen in code: calibration card, test, result, help video and
 * history. VisualTestUIMgr sits on the screen root and is the hub, as the calibration controls
 * call it and the test panel reads the card width, distance and eye from it. A test goes from an
 * eye button to the test panel, then to the result panel. The helpers run in an order that lets
 * each receive the components it refers to.
 */
#include "HotUpdate/Enlightenment/VisualTest/VisualTestSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestPanel.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestRecord.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestResult.h"
#include "HotUpdate/Enlightenment/VisualTest/VisualTestUIMgr.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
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

// Has to lie within the size slider's range of 0.1 to 0.3.
constexpr float kStartSize = 0.193f;
constexpr Vector2 kCardSize{540.0f, 340.0f};

// Every failure ends in an empty table, with which the test panel does not start. A missing file
// logs the warning alone; a file that cannot be read as a table logs the error and then the
// warning.
VisualTestData TableOf(const Engine::Scene& scene) {
    if (const Engine::IAssetSource* assets = scene.Assets()) {
        if (const auto bytes = assets->Read("VisualTestData.txt")) {
            if (auto table = VisualTestData::FromJson(std::string(bytes->begin(), bytes->end()))) return *table;
            Engine::Log::Error("scene " + scene.Name() + ": VisualTestData.txt is not a level table");
        }
    }
    Engine::Log::Warning("scene " + scene.Name() + " has no level table: the test has no levels");
    return {};
}

// Builds the card where the user matches the picture to a real ID card, sets the viewing distance
// and picks an eye. Both measures feed VisualTestPanel::SideOf, which turns millimetres into
// interface units.
void BuildCalibration(const Engine::Scene& scene, VisualTestUIMgr* ui, Transform* root) {
    GameObject* card = UiKit::Rect("Calibrate", root, {0.5f, 0.5f}, {1000.0f, 1300.0f}, {0.0f, -60.0f});
    SceneUi::Picture(card, scene, "Card", ScenePalette::Card, false);
    Transform* c = card->GetTransform();
    const Handle<VisualTestUIMgr> h(ui);
    UiKit::Label("SizeHint", c, "把身份证放在屏幕上，拖动滑块让图片和卡片一样大", 38, kInk, {940.0f, 70.0f},
                 {0.0f, 580.0f});
    // The manager gets the picture before the slider that resizes it is made.
    ui->SFZImage = SceneUi::Picture(UiKit::Rect("SFZImage", c, {0.5f, 0.5f}, kCardSize, {0.0f, 350.0f}), scene,
                                    "IdCard", ScenePalette::AccentSoft, false);
    ScreenLayout::Slider(scene, "SliderSize", c, {0.0f, 130.0f}, 0.1f, 0.3f, kStartSize, [h](Engine::Slider* s) {
        if (h.Alive()) h->OnSliderSizeValueChanged(s);
    });
    ScreenLayout::SoftButton("ButObtainSize", c, scene, "确定尺寸", {300.0f, 110.0f}, {-180.0f, 30.0f},
                             UiKit::Call(ui, &VisualTestUIMgr::ButtonObtainSize));
    // The number selects the help topic: 0 for measuring the card, and 1, on the button further
    // down, for choosing the distance.
    ScreenLayout::SoftButton("ButHelpSize", c, scene, "怎么量？", {300.0f, 110.0f}, {180.0f, 30.0f},
                             UiKit::Call(ui, &VisualTestUIMgr::ButtonVideoPlay, 0));

    UiKit::Label("DistanceHint", c, "眼睛离屏幕多远？", 38, kInk, {900.0f, 70.0f}, {0.0f, -90.0f});
    // Turns the start distance into a slider position, with 25 at 0 and 80 at 1. A distance of 45
    // gives 20 / 55, about 0.364, and the bar below is then about 744 wide; at the far end it
    // would be 1485.
    const float start = (VisualTestUIMgr::kStartDistance - 25.0f) / 55.0f;
    GameObject* bar = UiKit::Rect("DistanceImage", c, {0.5f, 0.5f}, {start * 1165.0f + 320.0f, 40.0f}, {0.0f, -170.0f});
    ui->DistanceImage = SceneUi::Picture(bar, scene, "DistanceBar", kAccent, false);
    // The text is a literal, so a change of kStartDistance has to be repeated here.
    ui->TextCurrentDis = UiKit::Label("TextCurrentDis", c, "45", 52, kInk, {200.0f, 80.0f}, {-60.0f, -250.0f});
    UiKit::Label("Unit", c, "厘米", 40, kMuted, {120.0f, 80.0f}, {80.0f, -250.0f});
    ScreenLayout::Slider(scene, "SliderDistance", c, {0.0f, -340.0f}, 0.0f, 1.0f, start, [h](Engine::Slider* s) {
        if (h.Alive()) h->OnSliderDistanceValueChanged(s);
    });
    ScreenLayout::SoftButton("ButHelpDistance", c, scene, "怎么选距离？", {360.0f, 100.0f}, {0.0f, -430.0f},
                             UiKit::Call(ui, &VisualTestUIMgr::ButtonVideoPlay, 1));
    const std::array<const char*, 2> eyes{"测左眼", "测右眼"};
    // The index is the eye number used throughout, 0 left and 1 right, and also puts each button
    // on its own side.
    for (int eye = 0; eye < 2; ++eye) {
        ScreenLayout::MainButton("ButEye" + std::to_string(eye), c, scene, eyes[eye], {400.0f, 140.0f},
                                 {eye == 0 ? -220.0f : 220.0f, -560.0f}, [h, eye] {
                                     if (!h.Alive()) return;
                                     // The eye is set before the test starts, because the result
                                     // is shown and stored under the manager's eye.
                                     h->SetEye(eye);
                                     h->BtnShowSelectPanel();
                                     h->BtnStartTest();
                                 });
    }
}

// The answers: the way the E opens (turned by d × 90°: right, up, left, down) or that it cannot be seen, on the side
// of the screen of the eye being tested.
GameObject* AnswerPanel(const Engine::Scene& scene, const std::string& name, VisualTestPanel* panel, Transform* parent,
                        float x) {
    // The panel is 420 wide and x is -250 or 250, so the two panels cover -460 to -40 and 40 to
    // 460 and stay clear of each other.
    GameObject* answers = UiKit::Rect(name, parent, {0.5f, 0.5f}, {420.0f, 700.0f}, {x, -480.0f});
    const std::array<const char*, 5> labels{"向右", "向上", "向左", "向下", "看不清"};
    // Labels, places and the number sent to BtnSelectDir share one index, so their order must
    // match. Index 4 is VisualTestPanel::kCannotSee and gets the wider button.
    const std::array<Vector2, 5> places{
        {{140.0f, 180.0f}, {0.0f, 320.0f}, {-140.0f, 180.0f}, {0.0f, 40.0f}, {0.0f, -160.0f}}};
    for (int dir = 0; dir < 5; ++dir) {
        ScreenLayout::MainButton("Dir" + std::to_string(dir), answers->GetTransform(), scene, labels[dir],
                                 {dir == 4 ? 360.0f : 160.0f, 120.0f}, places[dir],
                                 UiKit::Call(panel, &VisualTestPanel::BtnSelectDir, dir));
    }
    // Both panels start hidden; the manager holds them and decides which side to show.
    answers->SetActive(false);
    return answers;
}

// Builds the test panel and links it both ways with the manager. The result panel has to exist
// already, since the test hands its outcome straight to it.
void BuildTest(const Engine::Scene& scene, VisualTestUIMgr* ui, VisualTestResult* result, Transform* root) {
    GameObject* test = UiKit::Stretched("TestPanel", root);
    UiKit::AddImage(test, ScenePalette::Card);
    auto* panel = test->AddComponent<VisualTestPanel>();
    Transform* t = test->GetTransform();
    panel->UIMgr = ui;
    panel->ResultPanel = result;
    panel->TestData = TableOf(scene);
    panel->TextCurrentNum = UiKit::Label("TextCurrentNum", t, "", 48, kInk, {900.0f, 80.0f}, {0.0f, 760.0f});
    // The size is only a start value; ShowE sets the real side for each level and row.
    GameObject* e = UiKit::Rect("EImage", t, {0.5f, 0.5f}, {100.0f, 100.0f}, {0.0f, 300.0f});
    auto sprite = SceneArt(scene).Ui("OptotypeE");
    // A white tint leaves the sprite's own colours unchanged. Without the sprite a plain black
    // square stands in, which shows the size but no direction.
    panel->EImage = UiKit::AddImage(e, sprite ? Color::white : Color::black, false);
    if (sprite) panel->EImage->SetSprite(sprite);
    const SceneArt art(scene);
    panel->AudioSource = test->AddComponent<Engine::AudioSource>();
    panel->CorrectClip = art.Sound("Correct", 880.0f);
    panel->WrongClip = art.Sound("Wrong", 220.0f);
    // Both answer panels send to the same test panel, so the side makes no difference to the
    // judging.
    ui->LeftSelectPanel = AnswerPanel(scene, "LeftSelectPanel", panel, t, -250.0f);
    ui->RightSelectPanel = AnswerPanel(scene, "RightSelectPanel", panel, t, 250.0f);
    ui->TestPanel = panel;
    // Hidden until VisualTestPanel::ShowE activates it.
    test->SetActive(false);
}

// Builds the result window and returns its component, which BuildTest needs as the target of a
// finished test.
VisualTestResult* BuildResult(const Engine::Scene& scene, VisualTestUIMgr* ui, Transform* root) {
    GameObject* body = nullptr;
    GameObject* panel = ScreenLayout::Modal("ResultPanel", root, scene, {900.0f, 800.0f}, &body);
    auto* result = panel->AddComponent<VisualTestResult>();
    Transform* b = body->GetTransform();
    UiKit::Label("Title", b, "检测完成", 60, kInk, {800.0f, 100.0f}, {0.0f, 300.0f});
    result->TextCurrentIndex = UiKit::Label("TextCurrentIndex", b, "", 48, kAccent, {840.0f, 90.0f}, {0.0f, 130.0f});
    result->TextLastIndex = UiKit::Label("TextLastIndex", b, "", 40, kMuted, {840.0f, 80.0f}, {0.0f, 30.0f});
    // Starts no new test: the test panel has already hidden itself, so closing this window leads
    // back to the calibration, where an eye is chosen again.
    ScreenLayout::SoftButton("ButAgain", b, scene, "再测一次", {360.0f, 130.0f}, {-200.0f, -250.0f},
                             [p = Handle<GameObject>(panel)] {
                                 if (GameObject* g = p.Get()) g->SetActive(false);
                             });
    ScreenLayout::MainButton("ButHome", b, scene, "返回首页", {360.0f, 130.0f}, {200.0f, -250.0f},
                             UiKit::Call(ui, &VisualTestUIMgr::BtnBack));
    return result;
}

// Builds the one help window that serves both topics, with a title for each and a shared video
// area.
void BuildVideo(const Engine::Scene& scene, VisualTestUIMgr* ui, Transform* root) {
    GameObject* body = nullptr;
    GameObject* panel = ScreenLayout::Modal("VideoPanel", root, scene, {1000.0f, 900.0f}, &body);
    Transform* b = body->GetTransform();
    // Both titles lie in the same place, so only one may be visible at a time; the manager holds
    // their objects to switch them.
    ui->Title1 = UiKit::Label("Title1", b, "怎么量身份证", 52, kInk, {800.0f, 90.0f}, {0.0f, 370.0f})->GetGameObject();
    ui->Title2 = UiKit::Label("Title2", b, "怎么选距离", 52, kInk, {800.0f, 90.0f}, {0.0f, 370.0f})->GetGameObject();
    // 900 by 506 is a 16:9 picture, rounded to whole units.
    ui->VideoPlayer = SceneUi::VideoScreen("Video", b, {900.0f, 506.0f}, {0.0f, 40.0f}, kAccent);
    ScreenLayout::SoftButton("ButVideoBack", b, scene, "关闭", {360.0f, 130.0f}, {0.0f, -340.0f},
                             UiKit::Call(ui, &VisualTestUIMgr::ButtonVideoBack));
    ui->VideoPanel = panel;
}

// Builds the history panel and the single row that VisualTestRecord clones for its entries.
VisualTestRecord* BuildRecord(const Engine::Scene& scene, Transform* root) {
    // The year list starts at the same kFirstYear that OpenRecord subtracts, which keeps dropdown
    // entry and year in step.
    const ScreenLayout::RecordFrame frame =
        ScreenLayout::RecordPanel(root, scene, "视力检测记录", VisualTestRecord::kFirstYear, 6);
    auto* record = frame.Panel->AddComponent<VisualTestRecord>();
    record->DropdownYear = frame.Year;
    record->DropdownMonth = frame.Month;
    record->Content = ScreenLayout::RecordList(frame, "Content", 12.0f);
    GameObject* row = ScreenLayout::RecordRow(frame, "RecordItem");
    auto* item = row->AddComponent<VisualTestRecordItem>();
    Transform* r = row->GetTransform();
    item->TextTime = UiKit::LeftLabel("TextTime", r, "", 36, kInk, {300.0f, 100.0f}, {170.0f, 0.0f});
    item->TextEye = UiKit::LeftLabel("TextEye", r, "", 36, kInk, {140.0f, 100.0f}, {400.0f, 0.0f});
    item->TextIndex = UiKit::LeftLabel("TextIndex", r, "", 36, kInk, {160.0f, 100.0f}, {580.0f, 0.0f});
    // The three marks share one position, since a row shows at most one of them.
    const std::array<std::pair<const char*, const char*>, 3> arrows{
        {{"RiseImage", "↑"}, {"FlatImage", "—"}, {"DownImage", "↓"}}};
    for (const auto& [name, text] : arrows) {
        GameObject* arrow = UiKit::Label(name, r, text, 44, kAccent, {80.0f, 80.0f}, {380.0f, 0.0f})->GetGameObject();
        // The name is made a std::string so that the text is compared; two plain character
        // pointers would compare addresses.
        if (std::string(name) == "RiseImage") item->RiseImage = arrow;
        if (std::string(name) == "FlatImage") item->FlatImage = arrow;
        if (std::string(name) == "DownImage") item->DownImage = arrow;
    }
    // The template itself stays hidden, and only its clones are shown.
    row->SetActive(false);
    record->RecordItem = item;
    record->NullImage = ScreenLayout::RecordFooter(frame, scene, "NullImage");
    return record;
}

}  // namespace

// Objects (for buttons and tests): VisualCanvas/VisualTest/{TopBar/{ButBack,ButRecord},Calibrate/{SFZImage,SliderSize,
// ButObtainSize,ButHelpSize,DistanceImage,TextCurrentDis,SliderDistance,ButHelpDistance,ButEye<0|1>},
// TestPanel/{TextCurrentNum,EImage,LeftSelectPanel/Dir<0..4>,RightSelectPanel/Dir<0..4>},
// ResultPanel/Body/{TextCurrentIndex,TextLastIndex,ButAgain,ButHome}, VideoPanel/Body/..., RecordPanel/Body/...}
void VisualTestSceneBuilder::Build(Engine::Scene& scene) {
    GameObject* screen = ScreenLayout::ScreenRoot("VisualCanvas", "VisualTest", scene);
    auto* ui = screen->AddComponent<VisualTestUIMgr>();
    Transform* root = screen->GetTransform();
    // The bar is made before the panels, but its history button has to wait for the record
    // component.
    Transform* bar =
        ScreenLayout::TopBar(root, scene, "视力自测", "ButBack", UiKit::Call(ui, &VisualTestUIMgr::BtnBack));
    BuildCalibration(scene, ui, root);
    VisualTestResult* result = BuildResult(scene, ui, root);
    BuildTest(scene, ui, result, root);
    // The result was built before the test panel that refers to it and would be drawn beneath it,
    // so it is moved to the end. The video and history panels are added later and come above both.
    result->GetGameObject()->GetTransform()->SetAsLastSibling();
    BuildVideo(scene, ui, root);
    VisualTestRecord* record = BuildRecord(scene, root);
    ScreenLayout::RecordButton(bar, scene, record);
}
