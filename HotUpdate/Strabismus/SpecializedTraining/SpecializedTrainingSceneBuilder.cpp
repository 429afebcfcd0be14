/*
 * Puts together the whole training scene in code, flat or split-screen by the scene's name. Each
 * form creates its manager, the line layouts and a hidden item template, then shares the same
 * set-up, counter and settlement builders, which fill the manager's handles and wire buttons to
 * its methods. Several links run on names and order alone: child names that are looked up later,
 * voice names the managers play, and dropdown options whose index is used as the eye or the
 * layout. Of the panels only the set-up page starts visible; the manager opens the others as the
 * pass goes on.
 */
#include "HotUpdate/Strabismus/SpecializedTraining/SpecializedTrainingSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GM_2.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GM_VR.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_Line.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_TimeLine.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_item_2.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_item_VR.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenCountdown.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenRig.h"
#include "Scripts/View/Raster/RasterLayout.h"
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
using Manager = ST_GMBase;
using UiKit::Rgb;

constexpr Color kInk = ScenePalette::Ink;
constexpr Color kViewerDark = Rgb(0x101820);
constexpr float kCameraSize = 5.0f;
constexpr Vector2 kScreen{1920.0f, 1080.0f};
constexpr float kItemWorldSize = 1.0f;
const SceneUi::ButtonLook kButton{.Size = {360.0f, 120.0f}, .FontSize = 44};
const SceneUi::ButtonLook kCorner{.Size = {220.0f, 90.0f}, .FontSize = 36};

// The line layouts: a name for the dropdown and the points from the screen's centre, in training order.
struct Layout {
    const char* Name;
    std::vector<Vector2> Points;
};

// The order here is the order of the dropdown and of sT_Lines. The points run from x -700 to 700
// on the first, from y 400 down to -400 on the second, and from (-600, -350) to (600, 350) on the
// third.
std::vector<Layout> Layouts() {
    std::vector<Layout> layouts = {{"横线", {}}, {"竖线", {}}, {"斜线", {}}};
    for (int i = 0; i < 8; ++i) layouts[0].Points.push_back({-700.0f + 200.0f * i, 0.0f});
    for (int i = 0; i < 5; ++i) layouts[1].Points.push_back({0.0f, 400.0f - 200.0f * i});
    for (int i = 0; i < 7; ++i) layouts[2].Points.push_back({-600.0f + 200.0f * i, -350.0f + 350.0f / 3.0f * i});
    return layouts;
}

// The longest layout's point count. The settlement offers 0 to 7 from it, so a longer layout needs
// it raised or its last numbers cannot be chosen.
constexpr int kMostPoints = 8;

std::vector<std::string> Names(const std::vector<Layout>& layouts) {
    std::vector<std::string> names;
    for (const Layout& l : layouts) names.emplace_back(l.Name);
    return names;
}

// The layouts under `lines` (a screen-sized rect); the split-screen form squeezes them into one eye's view.
ST_TimeLine* BuildLines(Transform* lines, const std::vector<Layout>& layouts, float squeeze, bool bars) {
    auto* timeLine = lines->GetGameObject()->AddComponent<ST_TimeLine>();
    for (size_t i = 0; i < layouts.size(); ++i) {
        GameObject* layout = UiKit::Stretched("Line" + std::to_string(i), lines);
        auto* line = layout->AddComponent<ST_Line>();
        // Only the flat form draws a bar; the split-screen lines leave IM_Zhu empty, and their
        // manager does not read it.
        if (bars) {
            GameObject* bar =
                UiKit::Rect("IM_Zhu", layout->GetTransform(), {0.5f, 0.0f}, {1500.0f, 24.0f}, {0.0f, 60.0f});
            Engine::Image* image = UiKit::AddImage(bar, ScenePalette::Orange, false);
            image->SetType(Engine::ImageType::Filled);
            image->SetFillMethod(Engine::FillMethod::Horizontal);
            image->SetFillAmount(0.0f);
            line->IM_Zhu = image;
        }
        for (size_t p = 0; p < layouts[i].Points.size(); ++p) {
            // At 0.55 an outer point at x 700 lands at 385, inside the 480 either side of the
            // middle that half of a 1920 screen leaves. At 1 the points stay put.
            const Vector2 at = layouts[i].Points[p] * squeeze;
            line->LineStar.push_back(
                UiKit::Rect("Star" + std::to_string(p), layout->GetTransform(), {0.5f, 0.5f}, {}, at)->GetTransform());
        }
        layout->SetActive(false);
        timeLine->sT_Lines.push_back(line);
    }
    return timeLine;
}

// A full-screen page with a title near its top. The child is named "Title", and BuildSettlement
// finds it by that name.
GameObject* Page(const std::string& name, Transform* parent, const std::string& title, bool active) {
    GameObject* page = UiKit::Stretched(name, parent);
    UiKit::AddImage(page, ScenePalette::Page, true);
    // Rich text is on because the settlement's question carries color tags.
    UiKit::Label("Title", page->GetTransform(), title, 60, kInk, {1700.0f, 110.0f}, {0.0f, 440.0f})
        ->SetSupportRichText(true);
    page->SetActive(active);
    return page;
}

// Builds the two pages before the pass: the set-up with its three dropdowns, and the eye hint that
// ButMainPlay switches to. Both buttons call methods of the base, so the two forms share them.
void BuildSetUp(const Engine::Scene& scene, Transform* canvas, Manager* m, const std::vector<Layout>& layouts,
                bool vr) {
    GameObject* main = Page("PanelMain", canvas, vr ? "专项训练（VR）" : "专项训练", true);
    Transform* t = main->GetTransform();
    struct Row {
        const char* Label;
        const char* Name;
        std::vector<std::string> Options;
        Handle<Engine::Dropdown>* Target;
    };
    // The skin dropdown belongs to the picker, so it is caught in a local and handed over after
    // the loop.
    Handle<Engine::Dropdown> skin;
    // The eye options' order is their meaning: 0 is the left eye and 1 the right, as ButMainPlay
    // and ToggleNumber read them. The skin row has no options here; the manager's Start leaves
    // filling it to the picker.
    const Row rows[] = {{"训练眼睛", "DropdownEye", {"左眼", "右眼"}, &m->DropdownEye},
                        {"训练路线", "DropdownTime", Names(layouts), &m->DropdownTime},
                        {"选择皮肤", "DropdownSkin", {}, &skin}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const float y = 220.0f - 150.0f * static_cast<float>(i);
        UiKit::Label(std::string(rows[i].Name) + "Label", t, rows[i].Label, 44, kInk, {300.0f, 90.0f}, {-260.0f, y});
        *rows[i].Target = ScreenLayout::Dropdown(rows[i].Name, t, rows[i].Options, {420.0f, 100.0f}, {120.0f, y});
    }
    m->Picker.Dropdown = skin;
    SceneUi::Button("BtnPlay", t, "下一步", {0.0f, -300.0f}, ScenePalette::Orange, kButton,
                    UiKit::Call(m, &Manager::ButMainPlay));
    m->PanelMain = main;

    GameObject* hint = Page("PanelEyeHint", canvas, "遮住另一只眼睛，跟着数字看图片", false);
    for (int eye = 0; eye < 2; ++eye) {
        GameObject* img = UiKit::Rect(eye == 0 ? "ImgEyesTrainL" : "ImgEyesTrainR", hint->GetTransform(), {0.5f, 0.5f},
                                      {520.0f, 420.0f}, {0.0f, 60.0f});
        SceneUi::Picture(img, scene, eye == 0 ? "EyeLeft" : "EyeRight", ScenePalette::AccentSoft, false);
        UiKit::Label("Text", img->GetTransform(), eye == 0 ? "左眼训练" : "右眼训练", 48, kInk, {500.0f, 80.0f},
                     {0.0f, -170.0f});
        (eye == 0 ? m->ImgEyesTrainL : m->ImgEyesTrainR) = img;
    }
    SceneUi::Button("BtnEyeStart", hint->GetTransform(), "开始训练", {0.0f, -340.0f}, ScenePalette::Orange, kButton,
                    UiKit::Call(m, &Manager::BtnEyeStart));
    m->PanelEyeHint = hint;
}

// The parent differs by form: the flat counter sits on the interface canvas, the split-screen one
// on a canvas drawn by the trained eye's camera.
void BuildCounter(Transform* parent, Manager* m) {
    GameObject* game = UiKit::Stretched("PanelGame", parent);
    GameObject* count =
        UiKit::Rect("ImageGameCount", game->GetTransform(), {0.0f, 1.0f}, {160.0f, 160.0f}, {120.0f, -120.0f});
    Engine::Image* image = UiKit::AddImage(count, ScenePalette::Green, false);
    image->SetType(Engine::ImageType::Filled);
    image->SetFillMethod(Engine::FillMethod::Radial360);
    m->ImageGameCount = image;
    m->TextGameCount = UiKit::Label("TextGameCount", count->GetTransform(), "", 44, Color::white, {160.0f, 80.0f}, {});
    SceneUi::Button("BtnRestart", game->GetTransform(), "重新开始", {820.0f, 470.0f}, ScenePalette::Blue, kCorner,
                    UiKit::Call(m, &Manager::LoadScene));
    game->SetActive(false);
    m->PanelGame = game;
}

// Two rows of results under the eye names: the stored ones at y 300, the one tapped now at 200.
// The right eye's pair stands on the left side of the page.
void BuildSettlement(Transform* canvas, Manager* m) {
    GameObject* panel = Page("PanelSettlement", canvas, "", false);
    Transform* t = panel->GetTransform();
    m->TextSettlementTrain = t->Find("Title")->GetGameObject()->GetComponent<Engine::Text>();
    struct Result {
        const char* Name;
        Handle<Engine::Text>* Target;
        Vector2 At;
    };
    // The targets must match ShowResults and ToggleNumber: names ending in 1 are the right eye, in
    // 2 the left.
    for (const Result& r :
         {Result{"T_S_21", &m->T_S_21, {-420.0f, 300.0f}}, Result{"T_S_22", &m->T_S_22, {420.0f, 300.0f}},
          Result{"T_S_31", &m->T_S_31, {-420.0f, 200.0f}}, Result{"T_S_32", &m->T_S_32, {420.0f, 200.0f}}}) {
        *r.Target = UiKit::Label(r.Name, t, ST_GMBase::kNoResult, 44, kInk, {560.0f, 80.0f}, r.At);
    }
    UiKit::Label("RightEye", t, "右眼", 40, ScenePalette::MutedInk, {200.0f, 60.0f}, {-420.0f, 370.0f});
    UiKit::Label("LeftEye", t, "左眼", 40, ScenePalette::MutedInk, {200.0f, 60.0f}, {420.0f, 370.0f});
    // BuildSplitScreen looks this object up by path, so its name must not change alone.
    GameObject* numbers = UiKit::Rect("ToggleManager", t, {0.5f, 0.5f}, {1600.0f, 140.0f}, {0.0f, -20.0f});
    auto* group = numbers->AddComponent<Engine::ToggleGroup>();
    // No number is chosen until the child taps one.
    group->SetAllowSwitchOff(true);
    for (int n = 0; n < kMostPoints; ++n) {
        // Centred on 0: number 0 lands at (0 - 3.5) * 190 = -665 and number 7 at 665. With rows
        // 180 wide, both ends stay inside the 1600 wide box.
        const float x = (static_cast<float>(n) - (kMostPoints - 1) / 2.0f) * 190.0f;
        Engine::Toggle* toggle =
            SceneUi::LabelledToggle("Number" + std::to_string(n), numbers->GetTransform(), std::to_string(n), {x, 0.0f},
                                    {.RowSize = {180.0f, 110.0f},
                                     .BoxPosition = {-40.0f, 0.0f},
                                     .LabelSize = {80.0f, 100.0f},
                                     .LabelPosition = {45.0f, 0.0f}},
                                    false, [h = Handle<Manager>(m), n](Engine::Toggle* changed) {
                                        // A toggle can also report being switched off, by a second
                                        // tap or by another choice; only one that is now on may
                                        // store its number.
                                        if (Manager* target = h.Get(); target && changed->IsOn())
                                            target->ToggleNumber(n);
                                    });
        toggle->SetGroup(group);
    }
    Engine::Button* confirm = SceneUi::Button("BtnSettlement", t, "本次训练结束", {0.0f, -300.0f}, ScenePalette::Orange,
                                              kButton, UiKit::Call(m, &Manager::BtnSettlementStart));
    m->BtnSettlement = confirm;
    // The confirm button's own label, so OpenSettlementPanel can change its wording.
    m->TextSettlement = confirm->GetComponentInChildren<Engine::Text>(true);
    m->PanelSettlement = panel;
}

// Builds the clips the managers ask for. Order matters for the flat form, which takes numbers by
// place; the split-screen form finds them by name and starts at 0, as its first item speaks too.
VoiceList Voices(const SceneArt& art, bool vr) {
    VoiceList voices;
    // The spoken numbers first: the flat form takes point p's from place p - 1.
    for (int n = vr ? 0 : 1; n <= SplitScreenCountdown::kFrom; ++n)
        voices.Clips.push_back(art.Sound(std::to_string(n), 440.0f + 20.0f * n, 0.6f));
    // These are played by name, so each must equal the string its manager passes.
    voices.Clips.push_back(art.NamedSound("GetReady", ST_GMBase::kReadyVoice, 660.0f, 1.5f));
    voices.Clips.push_back(art.NamedSound("RightEnd", "右眼专项训练结束", 520.0f, 1.0f));
    voices.Clips.push_back(art.NamedSound("LeftEnd", "左眼专项训练结束", 520.0f, 1.0f));
    if (vr) {
        voices.Clips.push_back(art.NamedSound("PlacePhone", SplitScreenCountdown::kPlaceVoice, 600.0f, 2.0f));
        voices.Clips.push_back(art.NamedSound("EndVR", ST_GM_VR::kEndVoice, 520.0f, 1.0f));
    }
    return voices;
}

void BuildFlat(const Engine::Scene& scene, const SceneArt& art) {
    SplitScreenRig::Flat(kCameraSize, ScenePalette::Page);
    BuildRasterLayer();
    GameObject* managers = GameObject::Create("Managers");
    auto* m = managers->AddComponent<ST_GM_2>();
    m->SoundClips = Voices(art, false);

    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    GameObject* lines = UiKit::Rect("Lines", canvas, {0.5f, 0.5f}, kScreen, {});
    const std::vector<Layout> layouts = Layouts();
    m->sT_TimeLine = BuildLines(lines->GetTransform(), layouts, 1.0f, true);
    m->Lines = UiKit::RectOf(lines);
    // A sibling of Lines, not a child, so the items escape the stretching of LineAdaptiveScreen.
    m->LinesCanvas = UiKit::Stretched("LinesCanvas", canvas)->GetTransform();

    // The parent is switched off to hide the template; the copies are placed under LinesCanvas,
    // away from this inactive parent.
    GameObject* templates = UiKit::Stretched("Templates", canvas);
    templates->SetActive(false);
    // The 250 px side is what kItemDesignSize in the flat manager divides by; the two must change
    // together.
    GameObject* item = UiKit::Rect("STItem2", templates->GetTransform(), {0.5f, 0.5f}, {250.0f, 250.0f}, {});
    auto* component = item->AddComponent<ST_item_2>();
    component->ST_item = UiKit::AddImage(item, Color::white, false);
    // The names "Number" and "Title" are what FindParts looks for on a copy.
    component->text_number =
        UiKit::Label("Number", item->GetTransform(), "", 90, ScenePalette::Score, {250.0f, 110.0f}, {0.0f, -185.0f});
    component->text_title = UiKit::Label("Title", item->GetTransform(), "", 60, kInk, {400.0f, 80.0f}, {0.0f, 180.0f});
    m->STItem2 = item;

    BuildCounter(canvas, m);
    BuildSetUp(scene, canvas, m, layouts, false);
    BuildSettlement(canvas, m);
}

// The items are world sprites here, yet their layouts still sit on a screen canvas, since the
// manager converts the points through MCamera.
void BuildSplitScreen(const Engine::Scene& scene, const SceneArt& art) {
    const SplitScreenRig rig = SplitScreenRig::Build(kCameraSize, kViewerDark);
    GameObject* managers = GameObject::Create("Managers");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* m = managers->AddComponent<ST_GM_VR>();
    m->SoundSource = source;
    m->SoundClips = Voices(art, true);
    m->LCamera = rig.Left;
    m->RCamera = rig.Right;
    m->MCamera = rig.Main;
    // Place 0 is the left eye, 1 the right, matching _eyeSelect in OnEyeChosen.
    for (size_t eye = 0; eye < 2; ++eye)
        m->EyeRasters[eye] = BuildRasterLayer({.Camera = eye == 0 ? rig.Left : rig.Right})->GetGameObject();

    for (int t = SplitScreenCountdown::kFrom; t >= 1; --t) {
        auto sprite = art.World("Count" + std::to_string(t), {2.0f, 2.0f}, ScenePalette::Orange);
        // ShowCountSprite finds the sprite by this number, not by the name of the picture.
        sprite->SetName(std::to_string(t));
        m->DaoJiShiing.push_back(sprite);
    }
    GameObject* counter = GameObject::Create("StartRenderer");
    auto* countRenderer = counter->AddComponent<Engine::SpriteRenderer>();
    countRenderer->SetSize({2.0f, 2.0f});
    m->StartRenderer = countRenderer;

    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    GameObject* item = GameObject::Create("STVRItem", templates->GetTransform());
    auto* component = item->AddComponent<ST_item_VR>();
    auto* renderer = item->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSize({kItemWorldSize, kItemWorldSize});
    component->SRenderer = renderer;
    auto* voice = item->AddComponent<Engine::AudioSource>();
    voice->SetPlayOnAwake(false);
    component->SoundSource = voice;
    GameObject* number = GameObject::Create("Number", item->GetTransform());
    // The sprite reaches 0.5 below its middle, so 0.8 puts the number's centre 0.3 under its edge.
    number->GetTransform()->SetLocalPosition({0.0f, -0.8f, 0.0f});
    auto* text = number->AddComponent<Engine::TextMesh>();
    text->FontSize = 48;
    text->CharacterSize = 0.02f;
    text->Anchor = Engine::TextAnchor::MiddleCenter;
    text->Color = ScenePalette::Orange;
    component->NumText = text;
    m->STVRItem = item;

    // The counter is drawn through the trained eye's camera only (set with the eye).
    Engine::Canvas* gameCanvas = UiKit::ScreenCanvas("GameCanvas", 10);
    gameCanvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    // A starting value; OnEyeChosen replaces it with the chosen eye's camera before the counter is
    // shown.
    gameCanvas->WorldCamera = rig.Left;
    gameCanvas->PlaneDistance = 5.0f;
    m->GameCanvas = gameCanvas;
    BuildCounter(gameCanvas->GetTransform(), m);

    Transform* canvas = UiKit::ScreenCanvas("UICanvas", 20)->GetTransform();
    GameObject* lines = UiKit::Rect("Lines", canvas, {0.5f, 0.5f}, kScreen, {});
    const std::vector<Layout> layouts = Layouts();
    // One eye sees half the screen's width around the middle.
    m->sT_TimeLine = BuildLines(lines->GetTransform(), layouts, 0.55f, false);
    m->Lines = UiKit::RectOf(lines);
    BuildSetUp(scene, canvas, m, layouts, true);
    BuildSettlement(canvas, m);
    // Has to follow BuildSettlement, which creates the toggles; BeforeReload clears them through
    // it.
    m->ToggleManager = canvas->Find("PanelSettlement/ToggleManager");
}

}  // namespace

void SpecializedTrainingSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    // "VR" may stand anywhere in the name, but only in capitals; other names build the flat form.
    if (scene.Name().find("VR") != std::string::npos) {
        BuildSplitScreen(scene, art);
    } else {
        BuildFlat(scene, art);
    }
}
