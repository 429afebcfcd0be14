/*
 * Builds both forms of the axis training, flat and split-screen, choosing by the scene's name. The
 * set-up cards, the practice panel and the form switch hang under one root, and the manager gets
 * handles to its panels as they are made; the split-screen form adds two half-width cameras, a
 * second canvas with tips and countdown, and an end card. The panels start hidden apart from the
 * eye card, and the manager shows them in turn. Object names matter: the manager finds eye hints,
 * countdown numbers, item rows and angle texts by name, so a rename here has to be made there too.
 */
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainItem.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainManager.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainManagerVR.h"
#include "HotUpdate/Enlightenment/AstiTrain/AstiTrainMgrVR.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/View/Raster/RasterLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <functional>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using Engine::Vector2;
using ScreenLayout::kAccent;
using ScreenLayout::kInk;
using ScreenLayout::kMuted;

// The four pictures: how the row of items lies against the axis, and how many items it holds. 0 and 1 serve both
// training types, 2 only the first and 3 only the second.
struct PictureShape {
    // Degrees within the picture, before the centre is turned by the chosen axis. The first two
    // match the 45 and 135 that the manager adds in its captions.
    float Turn;
    int Items;
};
constexpr std::array<PictureShape, 4> kPictures{{{45.0f, 7}, {135.0f, 7}, {0.0f, 9}, {90.0f, 5}}};
// As many skins as the longest row has items, so the nine items of picture 2 can each get their
// own.
constexpr int kSkins = 9;
constexpr float kItemSpacing = 100.0f;
constexpr Color kEyeBackground = UiKit::Rgb(0x10141C);
// Colour i fills in for "Skin<i>" when that picture is not found, so the two have to keep the same
// order.
constexpr std::array<Color, kSkins> kSkinColors{UiKit::Rgb(0xFF7043), UiKit::Rgb(0xFFC24D), UiKit::Rgb(0x4CC27A),
                                                UiKit::Rgb(0x4FA3F7), UiKit::Rgb(0xB58CE0), UiKit::Rgb(0xF06292),
                                                UiKit::Rgb(0x26A69A), UiKit::Rgb(0x8D6E63), UiKit::Rgb(0x5C6BC0)};

// A set-up panel: a card with its title.
GameObject* Card(const Engine::Scene& scene, const std::string& name, Transform* root, const std::string& title,
                 bool shown) {
    GameObject* panel = UiKit::Rect(name, root, {0.5f, 0.5f}, {1000.0f, 1000.0f}, {0.0f, 0.0f});
    SceneUi::Picture(panel, scene, "Card", ScenePalette::Card);
    UiKit::Label("Title", panel->GetTransform(), title, 56, kInk, {900.0f, 100.0f}, {0.0f, 420.0f})
        ->SetFontStyle(Engine::FontStyle::Bold);
    panel->SetActive(shown);
    return panel;
}

// Binds an int to a method for a button. The target is held by handle and looked up at each press,
// so a button that outlives it does nothing.
template <class T>
std::function<void()> Call(T* target, void (T::*method)(int), int value) {
    return [h = Handle<T>(target), method, value] {
        if (T* t = h.Get()) (t->*method)(value);
    };
}

// vr is null in the flat form, and the buttons then tell the manager alone.
void BuildEyes(const Engine::Scene& scene, AstiTrainManager* m, AstiTrainMgrVR* vr, Transform* root) {
    GameObject* panel = Card(scene, "SelectEyesObj", root, "选择要训练的眼睛", true);
    m->SelectEyesObj = panel;
    const std::array<const char*, 2> labels{"左眼", "右眼"};
    for (int eye = 0; eye < 2; ++eye) {
        std::function<void()> choose = Call(m, &AstiTrainManager::SetSelectEyes, eye);
        if (vr) {
            // The capture copies the old choose before the assignment replaces it, so the new
            // function calls the manager's step and not itself. One press then sets the eye and
            // moves the canvases to its camera.
            choose = [choose, also = Call(vr, &AstiTrainMgrVR::SetSelectEyes, eye)] {
                choose();
                also();
            };
        }
        ScreenLayout::MainButton("Eye" + std::to_string(eye), panel->GetTransform(), scene, labels[eye],
                                 {400.0f, 220.0f}, {eye == 0 ? -220.0f : 220.0f, 0.0f}, choose);
    }
}

void BuildTypes(const Engine::Scene& scene, AstiTrainManager* m, Transform* root) {
    GameObject* panel = Card(scene, "SelectTypeObj", root, "选择训练方式", false);
    m->SelectTypeObj = panel;
    const std::array<const char*, 2> labels{"方式一", "方式二"};
    // The loop value is the type given to SetSelectType: 0 trains pictures 0, 1 and 2, while 1
    // trains 0, 1 and 3.
    for (int type = 0; type < 2; ++type) {
        ScreenLayout::MainButton("Type" + std::to_string(type), panel->GetTransform(), scene, labels[type],
                                 {400.0f, 220.0f}, {type == 0 ? -220.0f : 220.0f, 0.0f},
                                 Call(m, &AstiTrainManager::SetSelectType, type));
    }
}

// The eye's hint: children "0" (left) and "1" (right), one shown at a time.
GameObject* EyeHints(const std::string& name, Transform* parent, Vector2 position,
                     const std::array<const char*, 2>& texts) {
    GameObject* hints = UiKit::Rect(name, parent, {0.5f, 0.5f}, {900.0f, 90.0f}, position);
    // The children are named by the eye's number because ShowOnlyChild compares their names with
    // it. A name that does not match would leave the hint hidden.
    for (int eye = 0; eye < 2; ++eye) {
        UiKit::Label(std::to_string(eye), hints->GetTransform(), texts[eye], 42, kAccent, {900.0f, 90.0f},
                     {0.0f, 0.0f});
    }
    return hints;
}

void BuildAngles(const Engine::Scene& scene, AstiTrainManager* m, Transform* root) {
    GameObject* panel = Card(scene, "PracticeObj", root, "选择散光轴位", false);
    m->PracticeObj = panel;
    Transform* p = panel->GetTransform();
    m->PracticeTrainTra =
        EyeHints("PracticeTrainTra", p, {0.0f, 330.0f}, {"训练左眼：请遮住右眼", "训练右眼：请遮住左眼"});

    // Meant for the toggles alone, since SetPractice destroys all of its children before refilling
    // it. The template below is therefore a child of the card and not of this object.
    GameObject* content = UiKit::Rect("ToggleConent", p, {0.5f, 0.5f}, {920.0f, 520.0f}, {0.0f, 0.0f});
    auto* grid = content->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize({104.0f, 92.0f});
    grid->SetSpacing({10.0f, 12.0f});
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Eight columns take 8 x 104 + 7 x 10 = 902 of the 920 width, and the 37 angles make five
    // rows, 5 x 92 + 4 x 12 = 508 of the 520 height. A finer angle step would need a new layout.
    grid->SetConstraintCount(8);
    auto* group = content->AddComponent<Engine::ToggleGroup>();
    // None is chosen until the child taps one; tapping the chosen one again lets it go, which chooses nothing.
    group->SetAllowSwitchOff(true);
    m->ToggleConent = content;

    GameObject* item = UiKit::Rect("ToggleItem", p, {0.5f, 0.5f}, {104.0f, 92.0f}, {0.0f, 0.0f});
    SceneUi::Picture(item, scene, "AngleBox", ScenePalette::AccentSoft);
    Engine::Image* mark =
        SceneUi::Picture(UiKit::Stretched("Checkmark", item->GetTransform()), scene, "AngleOn", kAccent, false);
    // SingleAngles/AngleNumTxt is the path by which the manager finds a toggle's text; without it
    // the copies would keep an empty caption.
    GameObject* angles = UiKit::Stretched("SingleAngles", item->GetTransform());
    UiKit::AddText(UiKit::Stretched("AngleNumTxt", angles->GetTransform()), "", 40, AstiTrainManager::kAngleOff);
    auto* toggle = item->AddComponent<Engine::Toggle>();
    toggle->SetCheckmark(mark);
    // Its copies join the group: one angle at a time.
    toggle->SetGroup(group);
    // Hidden as a template; SetPractice switches its copies on.
    item->SetActive(false);
    m->ToggleItem = item;

    ScreenLayout::MainButton("ButNext", p, scene, "下一步", {500.0f, 130.0f}, {0.0f, -390.0f},
                             UiKit::Call(m, &AstiTrainManager::BtnPracticeNext));
}

void BuildEyeShow(const Engine::Scene& scene, AstiTrainManager* m, Transform* root) {
    GameObject* panel = Card(scene, "EyeShowObj", root, "准备好了吗", false);
    m->EyeShowObj = panel;
    Transform* p = panel->GetTransform();
    GameObject* hints = UiKit::Rect("EyeShowTrainTra", p, {0.5f, 0.5f}, {600.0f, 400.0f}, {0.0f, 60.0f});
    // Indexed by the eye trained, so 0, the left, shows the right one covered.
    const std::array<const char*, 2> pictures{"CoverRight", "CoverLeft"};
    const std::array<const char*, 2> texts{"用手或眼罩遮住右眼，用左眼看", "用手或眼罩遮住左眼，用右眼看"};
    for (int eye = 0; eye < 2; ++eye) {
        GameObject* hint = UiKit::Stretched(std::to_string(eye), hints->GetTransform());
        SceneUi::Picture(UiKit::Rect("Picture", hint->GetTransform(), {0.5f, 0.5f}, {300.0f, 300.0f}, {0.0f, 60.0f}),
                         scene, pictures[eye], ScenePalette::AccentSoft, false);
        UiKit::Label("Text", hint->GetTransform(), texts[eye], 42, kInk, {900.0f, 80.0f}, {0.0f, -160.0f});
    }
    m->EyeShowTrainTra = hints;
    // OnClickStartPractice is virtual, so the same binding leads to the countdown when m is the
    // split-screen manager.
    ScreenLayout::MainButton("ButStart", p, scene, "开始训练", {500.0f, 130.0f}, {0.0f, -360.0f},
                             UiKit::Call(m, &AstiTrainManager::OnClickStartPractice));
}

// The training: the pictures under the turning centre, their rows of items, and the two angle captions.
void BuildPractice(const Engine::Scene& scene, AstiTrainManager* m, Transform* root) {
    GameObject* panel = UiKit::Stretched("StartPractice", root);
    m->StartPractice = panel;
    Transform* p = panel->GetTransform();
    // A point without size in the middle of the panel: turning it turns the pictures under it
    // around one spot.
    GameObject* center = UiKit::Rect("CenterTran", p, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    m->CenterTran = center;
    for (size_t k = 0; k < kPictures.size(); ++k) {
        GameObject* picture = UiKit::Rect("Picture" + std::to_string(k), center->GetTransform(), {0.5f, 0.5f},
                                          {0.0f, 0.0f}, {0.0f, 0.0f});
        GameObject* row = UiKit::Rect("ParentTemp", picture->GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        // The row and its line get the same turn, so the items stay on the line. The centre's turn
        // comes on top: with axis 90, picture 1 ends at 135 - 90 = 45.
        row->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, kPictures[k].Turn});
        const int n = kPictures[k].Items;
        const float length = static_cast<float>(n) * kItemSpacing;
        // 60 longer than the items' slots: seven items give 760, which reaches 380 to either side,
        // while the outer items end at 342.
        GameObject* line =
            UiKit::Rect("Line", picture->GetTransform(), {0.5f, 0.5f}, {length + 60.0f, 10.0f}, {0.0f, 0.0f});
        line->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, kPictures[k].Turn});
        // Made after the row but put first among the siblings, so that the items are drawn over
        // it.
        line->GetTransform()->SetAsFirstSibling();
        SceneUi::Picture(line, scene, "AxisLine", Color::white, false);
        for (int i = 0; i < n; ++i) {
            // Centres the row: for seven items the offsets run from (0 - 3) x 100 = -300 to 300.
            // With the odd counts in kPictures, one item lies right at the centre.
            GameObject* itemObject =
                UiKit::Rect("Item" + std::to_string(i), row->GetTransform(), {0.5f, 0.5f}, {84.0f, 84.0f},
                            {(static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * kItemSpacing, 0.0f});
            auto* item = itemObject->AddComponent<AstiTrainItem>();
            item->ImageIcon = UiKit::AddImage(itemObject, Color::white, false);
            auto* group = itemObject->AddComponent<Engine::CanvasGroup>();
            // Starts invisible; the training lights the item through this alpha and leaves the
            // image's colour alone.
            group->SetAlpha(0.0f);
            item->CanvasGroup = group;
        }
        picture->SetActive(false);
        // The order matters: the manager picks the picture to leave out by its place in this list.
        m->Pictures.emplace_back(picture);
    }
    // Both captions belong to the panel and not to the centre, so they stay upright when the axis
    // turns the pictures.
    m->AngleTextLeft = UiKit::Label("AngleTextLeft", p, "", 52, Color::white, {300.0f, 90.0f}, {-300.0f, 420.0f});
    m->AngleTextRight = UiKit::Label("AngleTextRight", p, "", 52, Color::white, {300.0f, 90.0f}, {300.0f, 420.0f});
    panel->SetActive(false);
}

void BuildSoundsAndSkins(const Engine::Scene& scene, AstiTrainManager* m, GameObject* host) {
    const SceneArt art(scene);
    // Sits on the screen object, which stays active while the panels are switched, so the end clip
    // does not depend on StartPractice, which TrainOver hides.
    m->SoundSource = host->AddComponent<Engine::AudioSource>();
    // One click for each of the three pictures that a training goes through, with the values 660,
    // 770 and 880.
    for (int i = 0; i < 3; ++i) m->OnClicks.push_back(art.Sound("Click" + std::to_string(i), 660.0f + 110.0f * i));
    // Stand-ins about as long as the spoken clips they stand for.
    for (int i = 0; i < 5; ++i) m->RunClips.push_back(art.Sound("RunClip" + std::to_string(i), 440.0f, 1.5f));
    for (int i = 0; i < kSkins; ++i) {
        const std::string name = "Skin" + std::to_string(i);
        auto sprite = art.Ui(name);
        // An entry is added whether the picture is found or not, so the list has kSkins entries in
        // either case.
        m->SkinSprites.push_back(sprite ? sprite : SceneArt::StandIn(name, {1.0f, 1.0f}, kSkinColors[i]));
    }
}

// The split-screen form's own layer: the introduction, the countdown and the training tip.
GameObject* BuildTips(const Engine::Scene& scene, AstiTrainManagerVR* m) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("AstiCanvas2", 10);
    GameObject* layer = canvas->GetGameObject();
    Transform* l = layer->GetTransform();
    GameObject* intro = UiKit::Rect("Tip0", l, {0.5f, 0.5f}, {900.0f, 200.0f}, {0.0f, -380.0f});
    UiKit::AddText(intro, "把手机放进眼镜，戴好后保持不动", 46, Color::white);
    GameObject* count = UiKit::Rect("Tip1", l, {0.5f, 0.5f}, {400.0f, 400.0f}, {0.0f, 0.0f});
    Engine::Image* circle1 = SceneUi::Picture(UiKit::Stretched("CountDownCircle1", count->GetTransform()), scene,
                                              "CountRing", ScenePalette::AccentSoft, false);
    Engine::Image* circle2 = SceneUi::Picture(
        UiKit::Rect("CountDownCircle2", count->GetTransform(), {0.5f, 0.5f}, {320.0f, 320.0f}, {0.0f, 0.0f}), scene,
        "CountDisc", kAccent, false);
    // The fill amount shows on images of the filled type; with the radial method both circles
    // shrink around their centre as the count falls.
    for (Engine::Image* circle : {circle1, circle2}) {
        circle->SetType(Engine::ImageType::Filled);
        circle->SetFillMethod(Engine::FillMethod::Radial360);
    }
    m->CountDownCircle1 = circle1;
    m->CountDownCircle2 = circle2;
    // Runs from 1 to kCountdown inclusive, because StartCountdown shows the number whose name
    // equals the current count and stops after 1.
    for (int n = 1; n <= AstiTrainManagerVR::kCountdown; ++n) {
        GameObject* num = UiKit::Stretched(std::to_string(n), count->GetTransform());
        UiKit::AddText(num, std::to_string(n), 140, Color::white);
        num->SetActive(false);
        m->Nums.emplace_back(num);
    }
    GameObject* training = UiKit::Rect("Tip2", l, {0.5f, 0.5f}, {900.0f, 120.0f}, {0.0f, -440.0f});
    UiKit::AddText(training, "跟着亮起的小图片看", 44, Color::white);
    // This order fixes the places that StartCountdown uses: 0, then 1, then 2.
    for (GameObject* tip : {intro, count, training}) {
        tip->SetActive(false);
        m->PracticeTips.emplace_back(tip);
    }
    m->PracticeAudios.push_back(SceneArt(scene).Sound("Intro", 520.0f, 3.0f));
    // Hidden until an eye is chosen; AstiTrainMgrVR then sets the layer's camera first and shows
    // it after.
    layer->SetActive(false);
    return layer;
}

void BuildOver(const Engine::Scene& scene, AstiTrainManagerVR* m, Transform* root) {
    // A child of the root and not of StartPractice, because TrainOver hides that panel while it
    // shows this one.
    GameObject* panel = Card(scene, "OverPanel", root, "训练完成，真棒！", false);
    m->OverPanel = panel;
    ScreenLayout::SoftButton("ButHome", panel->GetTransform(), scene, "回到开始", {400.0f, 140.0f}, {-220.0f, -200.0f},
                             UiKit::Call(static_cast<AstiTrainManagerVR*>(m), &AstiTrainManagerVR::OnClickHomeUI));
    ScreenLayout::MainButton("ButOverYes", panel->GetTransform(), scene, "再练一次", {400.0f, 140.0f},
                             {220.0f, -200.0f}, UiKit::Call(m, &AstiTrainManagerVR::OverYesBtnOnClick));
}

// x is the left edge of the view as a share of the screen: 0.0 and 0.5, with a width of 0.5, give
// two halves that do not overlap.
Engine::Camera* EyeCamera(const std::string& name, float x) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = kEyeBackground;
    camera->SetViewportRect({x, 0.0f, 0.5f, 1.0f});
    return camera;
}

}  // namespace

// Objects (for buttons and tests): AstiCanvas/AstiTrain/{SelectEyesObj/Eye<0|1>,SelectTypeObj/Type<0|1>,
// PracticeObj/{ToggleConent/<angle>,PracticeTrainTra/<eye>,ButNext}, EyeShowObj/{EyeShowTrainTra/<eye>,ButStart},
// StartPractice/{CenterTran/Picture<k>/ParentTemp/Item<i>,AngleTextLeft,AngleTextRight}, ButSwitch, OverPanel};
// the split-screen form adds CameraLeft, CameraRight and AstiCanvas2/{Tip0,Tip1/{CountDownCircle1,CountDownCircle2,
// <1..12>},Tip2}. The raster layer lies behind the training (RasterCanvas).
void AstiTrainSceneBuilder::Build(Engine::Scene& scene) {
    // The name alone decides the form, so a split-screen scene has to have "VR" in its name and a
    // flat one must not.
    const bool vr = scene.Name().find("VR") != std::string::npos;
    Engine::Camera* left = vr ? EyeCamera("CameraLeft", 0.0f) : nullptr;
    Engine::Camera* right = vr ? EyeCamera("CameraRight", 0.5f) : nullptr;
    // The raster layer starts with the left camera until an eye is chosen; in the flat form the
    // camera is null.
    RasterManager* raster = BuildRasterLayer({.Camera = left});

    Engine::Canvas* canvas = UiKit::ScreenCanvas("AstiCanvas");
    GameObject* screen = UiKit::Stretched("AstiTrain", canvas->GetTransform());
    Transform* root = screen->GetTransform();
    // m has the base type in both forms, so the same builders serve both. The casts back to
    // AstiTrainManagerVR hold only where vr is true.
    AstiTrainManager* m = vr ? screen->AddComponent<AstiTrainManagerVR>() : screen->AddComponent<AstiTrainManager>();
    AstiTrainMgrVR* eyes = nullptr;
    if (vr) {
        auto* mv = static_cast<AstiTrainManagerVR*>(m);
        eyes = canvas->GetGameObject()->AddComponent<AstiTrainMgrVR>();
        eyes->CameraLeft = left;
        eyes->CameraRight = right;
        eyes->Canvas = canvas;
        eyes->RasterCanvas = raster->GetGameObject()->GetComponent<Engine::Canvas>();
        mv->CameraLeft = left;
        mv->CameraRight = right;
        mv->Canvas = canvas;
        GameObject* tips = BuildTips(scene, mv);
        // The same layer goes to both objects: AstiTrainMgrVR shows it once an eye is chosen, and
        // the manager hides it after the training.
        mv->UICanvas2 = tips;
        eyes->UICanvas2 = tips;
        // Not one pixel of the layer reaches an eye before the eye is chosen and shut out.
        raster->GetGameObject()->SetActive(false);
    }

    BuildSoundsAndSkins(scene, m, screen);
    BuildPractice(scene, m, root);
    BuildEyes(scene, m, eyes, root);
    BuildTypes(scene, m, root);
    BuildAngles(scene, m, root);
    BuildEyeShow(scene, m, root);
    if (vr) BuildOver(scene, static_cast<AstiTrainManagerVR*>(m), root);

    // In a corner, clear of every card, in either orientation.
    Engine::Button* toggleForm = ScreenLayout::SoftButton(
        "ButSwitch", root, scene, vr ? "普通模式" : "眼镜模式", {260.0f, 100.0f}, {0.0f, 0.0f},
        vr ? UiKit::Call(m, &AstiTrainManager::SwitchToNormal) : UiKit::Call(m, &AstiTrainManager::SwitchToVR));
    Engine::RectTransform* corner = UiKit::RectOf(toggleForm->GetGameObject());
    corner->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    // Measured from the upper right corner; with a centred pivot the 260 by 100 button ends 30
    // short of both edges.
    corner->SetAnchoredPosition({-160.0f, -80.0f});
}
