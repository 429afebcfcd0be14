/*
 * Builds the self-test scene in code, either flat or split-screen, and wires it to one manager
 * component. Build picks the form from the scene name, creates the matching manager, gives it
 * sounds and clock pictures, then has the direction and level panels built. The helpers store the
 * objects they make in the manager's fields and bind buttons to its methods, so the manager has to
 * exist before the panels. Shared panel code works on the base type; only the parts that differ
 * use the concrete managers. Lists filled here are read by index during a run, which makes their
 * order matter.
 */
#include "HotUpdate/Strabismus/StrabismusSelfTest/StrabismusSelfTestSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenRig.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSData.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManager.h"
#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManagerVR.h"
#include "Scripts/View/SceneKit/SceneArt.h"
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
using Manager = SSGameManagerBase;
using UiKit::Rgb;

constexpr Color kInk = ScenePalette::Ink;
constexpr Color kPage = ScenePalette::Page;
// What the eye cameras clear to: a shut-out eye sees only this.
constexpr Color kViewerDark = Rgb(0x101820);
constexpr float kCameraSize = 5.0f;
// Matches the step voices "0" to "11", since a run speaks the index of the picture it shows.
constexpr int kClockPictures = 12;
constexpr Vector2 kMarker{80.0f, 80.0f};
constexpr float kClockWorldSize = 6.0f;
constexpr float kPointWorldSize = 1.2f;
// The voices the runs name, and the package's sounds for them.
struct Voice {
    const char* Clip;
    const char* Asset;
};
// Voices adds the "VR" suffix to both columns for the split-screen form, so this table lists the
// plain names only.
constexpr Voice kEndVoices[] = {{"左眼斜视方向结束", "LeftDirectionEnd"},
                                {"右眼斜视方向结束", "RightDirectionEnd"},
                                {"左眼斜视程度结束", "LeftDegreeEnd"},
                                {"右眼斜视程度结束", "RightDegreeEnd"}};
constexpr const char* kReadyAsset = "GetReady";
constexpr const char* kPlaceAsset = "PlacePhone";

const SceneUi::ButtonLook kButton{.Size = {360.0f, 120.0f}, .FontSize = 44};
const SceneUi::ButtonLook kSmall{.Size = {150.0f, 110.0f}, .FontSize = 44};

// Fixes the argument at build time, so one manager method can serve many buttons, such as the
// twelve hours. The click goes through a handle and does nothing once the manager is gone.
std::function<void()> Bind(Manager* m, void (Manager::*fn)(int), int value) {
    return [h = Handle<Manager>(m), fn, value] {
        if (Manager* t = h.Get()) (t->*fn)(value);
    };
}

std::function<void()> Bind(Manager* m, void (Manager::*fn)()) {
    return UiKit::Call(m, fn);
}

// Fills the parent. Without a backdrop the page is only a container and whatever lies behind it
// stays visible, which the split-screen form needs for its world sprites.
GameObject* Page(const std::string& name, Transform* parent, bool backdrop) {
    GameObject* page = UiKit::Stretched(name, parent);
    if (backdrop) UiKit::AddImage(page, kPage, true);
    return page;
}

Engine::Text* Title(Transform* parent, const std::string& text, float y) {
    Engine::Text* label = UiKit::Label("Title", parent, text, 60, kInk, {1700.0f, 110.0f}, {0.0f, y});
    // The direction and number choice pages hand their titles to the manager as text fields, so
    // those titles may carry markup at run time.
    label->SetSupportRichText(true);
    return label;
}

// The picture telling which eye is tested, in the place both eyes' pictures share.
GameObject* EyeHint(const std::string& name, Transform* parent, const Engine::Scene& scene, const std::string& picture,
                    const std::string& text) {
    GameObject* hint = UiKit::Rect(name, parent, {0.5f, 0.5f}, {520.0f, 420.0f}, {0.0f, 80.0f});
    SceneUi::Picture(hint, scene, picture, ScenePalette::AccentSoft, false);
    // The caption sits inside the picture's lower edge: the box reaches down to -210, and a label
    // 80 high centred on -170 spans -130 to -210.
    UiKit::Label("Text", hint->GetTransform(), text, 48, kInk, {500.0f, 80.0f}, {0.0f, -170.0f});
    return hint;
}

// The instructions before a run: which eye, what to do, and the start button.
struct Instructions {
    GameObject* Panel;
    GameObject* Left;
    GameObject* Right;
};

// Makes the hints for both eyes and returns them with the panel, so that the caller can store them
// for the manager to choose from. The panel itself is left active; its parent page is what the
// callers hide.
Instructions MakeInstructions(const std::string& name, const std::string& hint, Transform* parent,
                              const Engine::Scene& scene, const std::string& title, std::function<void()> start) {
    GameObject* panel = Page(name, parent, true);
    Transform* t = panel->GetTransform();
    Title(t, title, 400.0f);
    GameObject* left = EyeHint(hint + "L", t, scene, "EyeLeft", "遮住右眼，用左眼看");
    GameObject* right = EyeHint(hint + "R", t, scene, "EyeRight", "遮住左眼，用右眼看");
    SceneUi::Button("BtnStart", t, "开始检测", {0.0f, -340.0f}, ScenePalette::Orange, kButton, std::move(start));
    return {panel, left, right};
}

// A per-eye retest button with its label as the manager's text, and the line of that eye's answers beside it.
struct EyeRow {
    Engine::Text* ButtonText;
    Engine::Text* Answer;
};

// The eye number, 0 for left and 1 for right, picks the label and is also the argument the button
// passes to fn, so the two cannot disagree.
EyeRow MakeEyeRow(const std::string& name, Transform* parent, Manager* m, void (Manager::*fn)(int), int eye,
                  Vector2 position, const std::string& answer) {
    Engine::Button* button = SceneUi::Button(name, parent, eye == 0 ? "检测左眼" : "检测右眼", position,
                                             ScenePalette::Blue, kButton, Bind(m, fn, eye));
    Engine::Text* text = button->GetComponentInChildren<Engine::Text>(true);
    // The answer line is centred 110 below the button: half of the button's 120 plus half of the
    // line's 80 makes 100, which leaves a gap of 10.
    Engine::Text* line =
        UiKit::Label(name + "Answer", parent, answer, 44, kInk, {520.0f, 80.0f}, {position.x, position.y - 110.0f});
    return {text, line};
}

// Makes the direction stage: the main page, which stays active as the entry, and a hidden game
// page holding the clock, the instructions, the choice of hour and the closing dialog. Siblings
// created later draw over earlier ones, so the order of these blocks is also the layering.
void BuildDirectionPanels(const Engine::Scene& scene, Transform* canvas, Manager* m, bool vr) {
    GameObject* main = Page("PanelDirectionMain", canvas, true);
    Transform* mt = main->GetTransform();
    Title(mt, vr ? "斜视自测（VR）" : "斜视自测", 360.0f);
    UiKit::Label("Hint", mt, "找出每只眼睛坚持注视困难的方向和程度", 44, ScenePalette::MutedInk, {1600.0f, 90.0f},
                 {0.0f, 250.0f});
    SceneUi::Button("BtnLeftEye", mt, "检测左眼", {-260.0f, 0.0f}, ScenePalette::Blue, kButton,
                    Bind(m, &Manager::BtnSelectLeftRightEye, 0));
    SceneUi::Button("BtnRightEye", mt, "检测右眼", {260.0f, 0.0f}, ScenePalette::Blue, kButton,
                    Bind(m, &Manager::BtnSelectLeftRightEye, 1));
    SceneUi::Button("BtnHome", mt, "返回首页", {0.0f, -300.0f}, ScenePalette::Green, kButton,
                    Bind(m, &Manager::BackNative));

    GameObject* game = Page("PanelDirectionGame", canvas, false);
    Transform* gt = game->GetTransform();
    m->PanelDirectionMain = main;
    m->PanelDirectionGame = game;

    // Below the instructions, which cover it when an eye is tested again (the run never hides it). In the
    // split-screen form the run shows world sprites only: the panel stays empty.
    GameObject* time = Page("PanelTime", gt, !vr);
    if (!vr) {
        GameObject* clock = UiKit::Rect("TimeManger", time->GetTransform(), {0.5f, 0.5f}, {860.0f, 860.0f}, {});
        auto* image = UiKit::AddImage(clock, Color::white, false);
        image->SetPreserveAspect(true);
        // The cast holds because Build adds an SSGameManager whenever vr is false; the
        // split-screen manager has no such image and shows its pictures through TimerRenderer.
        static_cast<SSGameManager*>(m)->TimeManger = image;
    }
    time->SetActive(false);
    m->PanelTime = time;

    const Instructions direction =
        MakeInstructions("PanelEyeDirection", "ImgDirection", gt, scene, "眼睛看着亮起的方向，每个方向坚持5秒",
                         Bind(m, &Manager::BtnEyeDirectionStart));
    m->PanelEyeDirection = direction.Panel;
    m->ImgDirectionL = direction.Left;
    m->ImgDirectionR = direction.Right;

    GameObject* test = Page("PanelDirectionTest", gt, true);
    Transform* tt = test->GetTransform();
    m->TextDirectionSelect = Title(tt, "请选择坚持5秒困难的时间点", 440.0f);
    GameObject* hours = UiKit::Rect("Hours", tt, {0.5f, 0.5f}, {1200.0f, 260.0f}, {0.0f, 230.0f});
    for (int hour = 1; hour <= 12; ++hour) {
        // Two rows of six, centred on the parent. Hour 8 gives (7 % 6) - 2.5 = -1.5, so x = -270,
        // and it falls in the lower row at y = -65. The outer columns stand at 450 either side;
        // with buttons 150 wide they reach 525, inside the 600 that half the parent allows.
        const float x = (static_cast<float>((hour - 1) % 6) - 2.5f) * 180.0f;
        const float y = hour <= 6 ? 65.0f : -65.0f;
        SceneUi::Button("Hour" + std::to_string(hour), hours->GetTransform(), std::to_string(hour) + "点", {x, y},
                        ScenePalette::AccentSoft, {.Size = kSmall.Size, .FontSize = 40, .LabelColor = kInk},
                        Bind(m, &Manager::EmpToggleTrans, hour));
    }
    // Having no hard direction is an answer like an hour: it goes through the same handler, with a
    // constant in place of the hour number.
    SceneUi::Button("HourNone", tt, "没有困难点", {0.0f, 20.0f}, ScenePalette::AccentSoft,
                    {.Size = kButton.Size, .FontSize = 44, .LabelColor = kInk},
                    Bind(m, &Manager::EmpToggleTrans, SSData::kNoHardDirection));
    // Both answer lines start as "not tested". The manager keeps the button's text as well as the
    // answer, so it can reword either one.
    const EyeRow left = MakeEyeRow("BtnLeftEyeTest", tt, m, &Manager::ButDireactionLeftRightEyeTest, 0,
                                   {-560.0f, -200.0f}, "左眼未检测");
    const EyeRow right = MakeEyeRow("BtnRightEyeTest", tt, m, &Manager::ButDireactionLeftRightEyeTest, 1,
                                    {560.0f, -200.0f}, "右眼未检测");
    m->ButDireactionLeftEyeTest = left.ButtonText;
    m->TextDireactionLeftEyeTime = left.Answer;
    m->ButDireactionRightEyeTest = right.ButtonText;
    m->TextDireactionRightEyeTime = right.Answer;
    m->BtnDirectionTestOver = SceneUi::Button("BtnDirectionTestOver", tt, "完成", {0.0f, -380.0f}, ScenePalette::Orange,
                                              kButton, Bind(m, &Manager::BtnDirectionTest));
    test->SetActive(false);
    m->PanelDirectionTest = test;

    // Tells the user that neither eye has a hard direction and the degree stage is not needed, so
    // it offers only a restart or the way home. Being the last child of the game page, it lies
    // above the other panels there.
    const SceneUi::Dialog end = SceneUi::MakeDialog("EndOfTest", gt, {1100.0f, 640.0f}, {});
    UiKit::Label("Text", end.Box, "两只眼睛都没有坚持困难的方向\n无需检测斜视程度", 52, kInk, {1000.0f, 220.0f},
                 {0.0f, 120.0f});
    SceneUi::Button("BtnRestart", end.Box, "重新检测", {-220.0f, -170.0f}, ScenePalette::Orange, kButton,
                    Bind(m, &Manager::LoadScene));
    SceneUi::Button("BtnHome", end.Box, "返回首页", {220.0f, -170.0f}, ScenePalette::Green, kButton,
                    Bind(m, &Manager::BackNative));
    end.Panel->SetActive(false);
    m->EndOfTest = end.Panel;
    // Hiding the parent leaves the children's own flags alone: the instructions remain active and
    // appear with the page, while the clock, choice and dialog wait to be shown by themselves.
    game->SetActive(false);
}

// The clock frame the points run across: eight reference points on its edges and corners.
Transform* BuildFrame(const Engine::Scene& scene, Transform* levelGame, Manager* m, bool vr) {
    // The split-screen points are scaled down around the world origin while they run, so the frame may span the
    // whole screen and still land inside one eye's view.
    const Vector2 size = vr ? Vector2{1800.0f, 1000.0f} : Vector2{1500.0f, 860.0f};
    GameObject* frame = UiKit::Rect("Frame", levelGame, {0.5f, 0.5f}, size, {});
    // The split-screen frame has no picture and serves only to give positions; the points
    // themselves are world sprites.
    if (!vr) SceneUi::Picture(frame, scene, "ClockFrame", ScenePalette::AccentSoft, false);
    // Clockwise from the top centre: index 0 is the 12 o'clock place, 2 is 3 o'clock, 4 is 6
    // o'clock and 6 is 9 o'clock, with the corners between. In the 1800 by 1000 frame, index 1
    // lies at (900, 500) from the centre.
    static constexpr Vector2 kAnchors[] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {1.0f, 0.0f},
                                           {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.5f}, {0.0f, 1.0f}};
    for (size_t i = 0; i < std::size(kAnchors); ++i) {
        // A rectangle of no size at the anchor, so its position is exactly the reference point and
        // follows the frame's size.
        GameObject* pos = UiKit::Rect("Pos" + std::to_string(i), frame->GetTransform(), kAnchors[i], {}, {});
        m->LevelPos.push_back(pos->GetTransform());
    }
    // Never meant to be seen: it stays inactive and gives the manager a rectangle of the points'
    // size, 80 by 80.
    GameObject* marker = UiKit::Rect("Marker", levelGame, {0.5f, 0.5f}, kMarker, {});
    marker->SetActive(false);
    m->ImageLevelSize = UiKit::RectOf(marker);
    return frame->GetTransform();
}

// Makes the flat form's points as toggles, all at the same default position; the reference points
// from BuildFrame are what the manager has for laying them out. They are pushed in the order of k,
// so a toggle's place in the list is its step in the run.
void BuildFlatPoints(Transform* levelGame, SSGameManager* m) {
    GameObject* points = UiKit::Stretched("Points", levelGame);
    auto* group = points->AddComponent<Engine::ToggleGroup>();
    // The toggles all start off, a state the group accepts only when switching off is allowed.
    group->SetAllowSwitchOff(true);
    const SceneUi::ToggleLook look{.BoxSize = kMarker, .MarkSize = {60.0f, 60.0f}, .Mark = ScenePalette::Orange};
    for (int k = 0; k < SSClockLine::kPoints; ++k) {
        Engine::Toggle* toggle = SceneUi::Toggle("Point" + std::to_string(k), points->GetTransform(), {}, look, false);
        toggle->SetGroup(group);
        // The points light up by themselves; a tap on one changes nothing.
        toggle->SetInteractable(false);
        m->LevelToggles.push_back(toggle);
    }
}

// Makes the degree stage on three sibling pages, all hidden at first: the game with its
// instructions and points, the choice of number, and the results. The last two are children of the
// canvas and not of the game page, so they can show while that page is hidden.
void BuildLevelPanels(const Engine::Scene& scene, Transform* canvas, Manager* m, bool vr) {
    GameObject* game = Page("PanelLevelGame", canvas, false);
    Transform* gt = game->GetTransform();
    m->PanelLevelGame = game;

    const Instructions instructions = MakeInstructions(
        "EyelLevel", "ImgLevel", gt, scene, "眼睛跟着亮起的点看，每个点坚持5秒", Bind(m, &Manager::BtnEyelLevel));
    m->EyelLevel = instructions.Panel;
    m->ImgLevelL = instructions.Left;
    m->ImgLevelR = instructions.Right;

    // Comes after the instructions and so draws over them, the reverse of PanelTime. In the
    // split-screen form it has no backdrop, because one would cover the view of the world.
    GameObject* level = Page("LevelGame", gt, !vr);
    BuildFrame(scene, level->GetTransform(), m, vr);
    // The split-screen points already exist in the world, made by BuildSplitScreenWorld, so only
    // the flat form adds toggles here. The cast relies on the same pairing of vr and manager type
    // as in Build.
    if (!vr) BuildFlatPoints(level->GetTransform(), static_cast<SSGameManager*>(m));
    level->SetActive(false);
    m->LevelGame = level;

    game->SetActive(false);

    // Beside the degree stage's panel, which the number choice hides.
    GameObject* test = Page("PanelLevelTest", canvas, true);
    Transform* tt = test->GetTransform();
    m->TextLevelSelect = Title(tt, "请选择坚持5秒困难的数字", 440.0f);
    GameObject* numbers = UiKit::Rect("Numbers", tt, {0.5f, 0.5f}, {1200.0f, 260.0f}, {0.0f, 230.0f});
    for (int n = 1; n <= 12; ++n) {
        // The same grid as the hours. Number 12 gives (11 % 6) - 2.5 = 2.5, so it ends the lower
        // row at x = 450, y = -65.
        const float x = (static_cast<float>((n - 1) % 6) - 2.5f) * 180.0f;
        const float y = n <= 6 ? 65.0f : -65.0f;
        SceneUi::Button("Number" + std::to_string(n), numbers->GetTransform(), std::to_string(n), {x, y},
                        ScenePalette::AccentSoft, {.Size = kSmall.Size, .FontSize = 44, .LabelColor = kInk},
                        Bind(m, &Manager::LevelToggleTrans, n));
    }
    // Unlike the direction rows, these answer lines start empty.
    const EyeRow left =
        MakeEyeRow("BtnLevelLeftEye", tt, m, &Manager::ButLevelLeftRightEyeTest, 0, {-560.0f, -160.0f}, "");
    const EyeRow right =
        MakeEyeRow("BtnLevelRightEye", tt, m, &Manager::ButLevelLeftRightEyeTest, 1, {560.0f, -160.0f}, "");
    m->ButLevelLeftEye = left.ButtonText;
    m->TextLevelLeftEye = left.Answer;
    m->ButLevelLRightEye = right.ButtonText;
    m->TextLevelRightEye = right.Answer;
    m->BtnLevelTest = SceneUi::Button("BtnLevelTest", tt, "查看结果", {0.0f, -380.0f}, ScenePalette::Orange, kButton,
                                      Bind(m, &Manager::ButtonLevelTest));
    test->SetActive(false);
    m->PanelLevelTest = test;

    GameObject* result = Page("PanelLevelResult", canvas, true);
    Transform* rt = result->GetTransform();
    Title(rt, "斜视自测结果", 400.0f);
    // One row of data for each eye, so that both columns come from the same code. Direction and
    // Degree point at the manager's own handles, and the loop assigns the new labels through them.
    struct Column {
        const char* Eye;
        float X;
        Engine::Handle<Engine::Text>* Direction;
        Engine::Handle<Engine::Text>* Degree;
        const char* Prefix;
    };
    for (const Column& c : {Column{"左眼", -400.0f, &m->TextDirectionResultLeft, &m->TextLevelResultLeft, "Left"},
                            Column{"右眼", 400.0f, &m->TextDirectionResultRight, &m->TextLevelResultRight, "Right"}}) {
        UiKit::Label(std::string(c.Prefix) + "Eye", rt, c.Eye, 56, kInk, {400.0f, 90.0f}, {c.X, 220.0f});
        *c.Direction = UiKit::Label(std::string(c.Prefix) + "Direction", rt, "--", 56, ScenePalette::Score,
                                    {400.0f, 90.0f}, {c.X, 100.0f});
        *c.Degree = UiKit::Label(std::string(c.Prefix) + "Degree", rt, "--", 56, ScenePalette::Score, {400.0f, 90.0f},
                                 {c.X, -20.0f});
    }
    // The three buttons are 360 wide and 420 apart, which leaves 60 between neighbours.
    SceneUi::Button("BtnLevelResult", rt, "完成", {-420.0f, -330.0f}, ScenePalette::Orange, kButton,
                    Bind(m, &Manager::BtnLevelResult));
    SceneUi::Button("BtnRestart", rt, "重新检测", {0.0f, -330.0f}, ScenePalette::Blue, kButton,
                    Bind(m, &Manager::LoadScene));
    SceneUi::Button("BtnHome", rt, "返回首页", {420.0f, -330.0f}, ScenePalette::Green, kButton,
                    Bind(m, &Manager::BackNative));
    result->SetActive(false);
    m->PanelLevelResult = result;
}

// Collects the clips under the names that the runs pass to PlaySoundClip. A name changed here has
// to change there too, because the text is the only link between them.
VoiceList Voices(const SceneArt& art, bool vr) {
    VoiceList voices;
    voices.Clips.push_back(art.NamedSound(kReadyAsset, Manager::kReadyVoice, 660.0f, 1.5f));
    // The step voices "0" to "11"; the split-screen count also speaks "12".
    const int last = vr ? 12 : kClockPictures - 1;
    // Gives 12 clips in the flat form and 13 in the split-screen form. They are named by number
    // alone, to match std::to_string of the step index.
    for (int k = 0; k <= last; ++k) voices.Clips.push_back(art.Sound(std::to_string(k), 440.0f + 20.0f * k, 0.6f));
    // Has to equal what SSGameManagerVR::EndVoice appends. The asset gets it too: "LeftDegreeEnd"
    // becomes "LeftDegreeEndVR".
    const std::string suffix = vr ? "VR" : "";
    for (const Voice& end : kEndVoices)
        voices.Clips.push_back(art.NamedSound(end.Asset + suffix, end.Clip + suffix, 520.0f, 1.0f));
    // Only the split-screen countdown speaks this clip, and it also takes the time for its
    // placement step from it.
    if (vr) voices.Clips.push_back(art.NamedSound(kPlaceAsset, SplitScreenCountdown::kPlaceVoice, 600.0f, 2.0f));
    return voices;
}

// Returns one entry for each of the twelve steps, in order, as the runs use the position in the
// list as the number to speak.
std::vector<std::shared_ptr<Engine::Sprite>> ClockPictures(const SceneArt& art, bool vr) {
    std::vector<std::shared_ptr<Engine::Sprite>> pictures;
    for (int k = 0; k < kClockPictures; ++k) {
        const std::string name = "Clock" + std::to_string(k);
        // The flat form prefers the interface picture and falls back to the world sprite of the
        // same name when there is none. The split-screen form skips the lookup and goes straight
        // to the world sprite.
        std::shared_ptr<Engine::Sprite> picture = vr ? nullptr : art.Ui(name);
        pictures.push_back(picture ? picture : art.World(name, {kClockWorldSize, kClockWorldSize}, Color::white));
    }
    return pictures;
}

// Makes what the eye cameras draw: the cameras themselves, the sprite for countdown and clock, and
// the points. Takes the concrete manager because the base type does not offer these fields.
void BuildSplitScreenWorld(const SceneArt& art, SSGameManagerVR* m) {
    const SplitScreenRig rig = SplitScreenRig::Build(kCameraSize, kViewerDark);
    m->LCamera = rig.Left;
    m->RCamera = rig.Right;
    m->MCamera = rig.Main;

    GameObject* timer = GameObject::Create("TimerRenderer");
    auto* renderer = timer->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSize({kClockWorldSize, kClockWorldSize});
    m->TimerRenderer = renderer;
    for (const char* name : {"start", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}) {
        m->DaoJiShiing.push_back(
            art.World(std::string("Count") + name, {kClockWorldSize, kClockWorldSize}, ScenePalette::Orange));
        // The art is looked up as "Count12", but PlayDaoJiShi compares with the bare "12", so the
        // sprite is renamed after loading.
        m->DaoJiShiing.back()->SetName(name);
    }

    // One unlit and one lit sprite are shared by all the points; SetLineRun swaps between them and
    // creates nothing.
    m->WeiXunZhong = art.World("PointOff", {kPointWorldSize, kPointWorldSize}, ScenePalette::AccentSoft);
    m->Xuanzhong = art.World("PointOn", {kPointWorldSize, kPointWorldSize}, ScenePalette::Orange);
    // The common parent lets a run show, hide and shrink the points together. It stays at its
    // default place, which is the centre they shrink towards.
    GameObject* points = GameObject::Create("LevelToggleObg");
    for (int k = 0; k < SSClockLine::kPoints; ++k) {
        GameObject* point = GameObject::Create("Point" + std::to_string(k), points->GetTransform());
        auto* sprite = point->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(m->WeiXunZhong);
        sprite->SetSize({kPointWorldSize, kPointWorldSize});
        m->LevelToggles.push_back(sprite);
    }
    // Hidden until WaitEyelLevel activates it after the countdown, so the points do not show
    // behind the count.
    points->SetActive(false);
    m->LevelToggleObg = points;
}

}  // namespace

void StrabismusSelfTestSceneBuilder::Build(Engine::Scene& scene) {
    // The match is case-sensitive and accepts "VR" anywhere in the name: "StrabismusSelfTestVR"
    // gives the split-screen form, "StrabismusSelfTest" the flat one.
    const bool vr = scene.Name().find("VR") != std::string::npos;
    const SceneArt art(scene);

    GameObject* managers = GameObject::Create("Managers");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    // The source makes no sound on load; the manager starts the clips.
    source->SetPlayOnAwake(false);
    Manager* m = nullptr;
    if (vr) {
        auto* manager = managers->AddComponent<SSGameManagerVR>();
        // Done while the concrete type is still at hand; from here on the manager is handled
        // through its base.
        BuildSplitScreenWorld(art, manager);
        m = manager;
    } else {
        SplitScreenRig::Flat(kCameraSize, kPage);
        m = managers->AddComponent<SSGameManager>();
    }
    m->SoundSource = source;
    m->SoundClips = Voices(art, vr);
    m->TimeMangerList = ClockPictures(art, vr);

    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    // The direction panels come first, so the level pages, later children of the same canvas, draw
    // above them.
    BuildDirectionPanels(scene, canvas, m, vr);
    BuildLevelPanels(scene, canvas, m, vr);
}
