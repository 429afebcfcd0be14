/*
 * Supplies the parts that the myopia training scenes share. MyopiaScene::Begin must come first: it
 * reads the form from the scene's name and makes the cameras, the raster layer and the main
 * canvas, plus the controller and its overlay in split-screen. The panel and button helpers then
 * build under the Root it set, and some choose their form by SplitScreen or Controller. In
 * split-screen, texts and buttons are made twice, once per half, so that each eye sees its own
 * copy.
 */
#include "HotUpdate/Myopia/MyopiaCommon/MyopiaLayout.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/View/Raster/RasterLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <string_view>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Next = VRCountController::AutoSceneType;

constexpr Color kEyeDark = UiKit::Rgb(0x10141C);
constexpr Color kInk = ScenePalette::Ink;
constexpr float kIntroSeconds = 3.0f;

// The viewport is given in fractions of the screen, so {0.5, 0, 0.5, 1} is the right half at full
// height. The camera stands at z = -10 to have the plane z = 0 in front of it.
Engine::Camera* MakeCamera(const std::string& name, Engine::Rect viewport, Color background) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = background;
    camera->SetViewportRect(viewport);
    return camera;
}

// A label per half of `parent`, the same text in each.
void HalfLabels(Transform* parent, const std::string& text, int size, Vector2 position) {
    // Both halves use the same position, measured within the half, so the two texts line up for
    // the two eyes.
    for (bool left : {true, false}) {
        UiKit::Label("Text", MyopiaScene::Half(parent, left)->GetTransform(), text, size, Color::white,
                     {820.0f, 140.0f}, position);
    }
}

// The controller's split-screen layer: the introduction, the countdown with its numbers and circles, the training
// tip; each half of the screen shows its own copy.
void BuildLayer(const Engine::Scene& scene, VRCountController* c) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("UICanvas2", 10);
    GameObject* layer = canvas->GetGameObject();
    Transform* l = layer->GetTransform();
    GameObject* intro = UiKit::Stretched("Tip0", l);
    HalfLabels(intro->GetTransform(), "请将手机放入眼镜，戴好后保持不动", 40, {0.0f, -300.0f});
    GameObject* count = UiKit::Stretched("Tip1", l);
    for (bool left : {true, false}) {
        GameObject* half = MyopiaScene::Half(count->GetTransform(), left);
        GameObject* ring = UiKit::Rect(left ? "CountDownCircle1" : "CountDownCircle2", half->GetTransform(),
                                       {0.5f, 0.5f}, {300.0f, 300.0f}, {});
        Engine::Image* circle = SceneUi::Picture(ring, scene, "CountRing", ScenePalette::Orange, false);
        // A filled image with a radial method can be drawn as a part of the ring, which is what a
        // countdown circle needs.
        circle->SetType(Engine::ImageType::Filled);
        circle->SetFillMethod(Engine::FillMethod::Radial360);
        (left ? c->CountDownCircle1 : c->CountDownCircle2) = circle;
    }
    // Counting starts at 1, so the object for number n lies at Nums[n - 1]. Each number is one
    // parent over both halves, so a single switch shows or hides it for both eyes.
    for (int n = 1; n <= VRCountController::kCountFrom; ++n) {
        GameObject* num = UiKit::Stretched(std::to_string(n), count->GetTransform());
        for (bool left : {true, false}) {
            UiKit::Label("Num", MyopiaScene::Half(num->GetTransform(), left)->GetTransform(), std::to_string(n), 120,
                         Color::white, {300.0f, 200.0f}, {});
        }
        num->SetActive(false);
        c->Nums.emplace_back(num);
    }
    GameObject* training = UiKit::Stretched("Tip2", l);
    HalfLabels(training->GetTransform(), "请放松双眼，跟着画面训练", 32, {0.0f, -420.0f});
    // This order sets the indices of PracticeTips: 0 the introduction, 1 the countdown, 2 the
    // training tip. The light wave builder reads index 2, so a new tip belongs at the end.
    for (GameObject* tip : {intro, count, training}) {
        tip->SetActive(false);
        c->PracticeTips.emplace_back(tip);
    }
    // The whole layer starts hidden as well, so a tip becomes visible only when both it and the
    // layer are active.
    layer->SetActive(false);
    c->Cavas2 = layer;
}

void BuildVoices(const Engine::Scene& scene, VRCountController* c) {
    const SceneArt art(scene);
    c->PracticeAudios.push_back(art.Sound("VRIntro", 520.0f, kIntroSeconds));
    // The clips are appended in number order, so VREnd2 lies at index 2.
    for (int i = 0; i < VRCountController::kSceneTypes; ++i)
        c->EndAudios.push_back(art.Sound("VREnd" + std::to_string(i), 600.0f + 40.0f * i, 1.5f));
    c->EndAudioSource = c->GetGameObject()->AddComponent<Engine::AudioSource>();
}

}  // namespace

// The test is case-sensitive and finds "VR" anywhere in the name, so a flat scene must not have
// these two letters in its name.
bool MyopiaScene::IsSplitScreen(const std::string& sceneName) {
    return sceneName.find("VR") != std::string::npos;
}

// Finds the scene that follows in the headset course by an exact match of the name.
// "LightWaveVRAuto" leads to RelaxationVRAuto, while "LightWaveVR", opened by hand, is not in the
// table and gives End, as the course's last scene does.
VRCountController::AutoSceneType MyopiaScene::NextOf(const std::string& sceneName) {
    struct Link {
        std::string_view Scene;
        Next Then;
    };
    static constexpr std::array<Link, 4> kCourse{{{"AdjustVRAuto", Next::LightWaveVRAuto},
                                                  {"LightWaveVRAuto", Next::RelaxationVRAuto},
                                                  {"RelaxationVRAuto", Next::BroadenHorizonsVRAuto},
                                                  {"BroadenHorizonsVRAuto", Next::End}}};
    for (const Link& link : kCourse) {
        if (link.Scene == sceneName) return link.Then;
    }
    return Next::End;
}

MyopiaScene MyopiaScene::Begin(const Engine::Scene& scene) {
    MyopiaScene s;
    s.SplitScreen = IsSplitScreen(scene.Name());
    // Stays null in the flat form, and the raster layer below is then built without a camera of
    // its own.
    Engine::Camera* left = nullptr;
    if (s.SplitScreen) {
        // The controller is made before the cameras and canvases because it keeps references to
        // them.
        GameObject* host = GameObject::Create("VRCountController");
        s.Controller = host->AddComponent<VRCountController>();
        s.Controller->NextSceneName = NextOf(scene.Name());
        left = MakeCamera("CameraLeft", {0.0f, 0.0f, 0.5f, 1.0f}, kEyeDark);
        s.Controller->CameraLeft = left;
        s.Controller->CameraRight = MakeCamera("CameraRight", {0.5f, 0.0f, 0.5f, 1.0f}, kEyeDark);
    } else {
        // Only the flat form's camera carries the MainCamera tag; the two eye cameras are reached
        // through the controller.
        MakeCamera("Main Camera", {0.0f, 0.0f, 1.0f, 1.0f}, ScenePalette::Page)->GetGameObject()->SetTag("MainCamera");
    }
    s.Raster = BuildRasterLayer({.Camera = left});
    s.Canvas = UiKit::ScreenCanvas("MyopiaCanvas");
    s.Root = s.Canvas->GetTransform();
    // The flat form ends here: its raster layer is left as built, and it gets no overlay and no
    // voices.
    if (VRCountController* c = s.Controller) {
        c->Canvas = s.Canvas;
        c->RasterCanvas = s.Raster->GetGameObject()->GetComponent<Engine::Canvas>();
        // Not one pixel of the layer reaches an eye before the eye is applied.
        s.Raster->GetGameObject()->SetActive(false);
        BuildLayer(scene, c);
        BuildVoices(scene, c);
    }
    return s;
}

// Split-screen cameras clear to a dark colour and the flat one to the page colour, so the text
// needs the opposite shade.
Color MyopiaScene::TextColor() const {
    return SplitScreen ? Color::white : kInk;
}

// Returns three pictures for a skin, in index order: skin 2 asks for MyopiaSkin2_0 to
// MyopiaSkin2_2. A missing one is replaced by a white substitute, so callers can count on three
// entries.
std::vector<std::shared_ptr<Engine::Sprite>> MyopiaScene::SkinSprites(const Engine::Scene& scene, int skin) {
    constexpr int kPerSkin = 3;
    const SceneArt art(scene);
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (int i = 0; i < kPerSkin; ++i) {
        const std::string name = "MyopiaSkin" + std::to_string(skin) + "_" + std::to_string(i);
        auto sprite = art.Ui(name);
        sprites.push_back(sprite ? sprite : SceneArt::StandIn(name, {1.0f, 1.0f}, Color::white));
    }
    return sprites;
}

// Adds a new child on each call, even for a parent that already has one for that side, so callers
// ask once per side and keep the result.
GameObject* MyopiaScene::Half(Transform* parent, bool left) {
    GameObject* half = UiKit::Stretched(left ? "Left" : "Right", parent);
    Engine::RectTransform* rt = UiKit::RectOf(half);
    // The anchors split the parent at its middle: x runs from 0 to 0.5 for the left half and from
    // 0.5 to 1 for the right, both at full height.
    rt->SetAnchors({left ? 0.0f : 0.5f, 0.0f}, {left ? 0.5f : 1.0f, 1.0f});
    return half;
}

GameObject* MyopiaScene::Card(const Engine::Scene& scene, const std::string& name, const std::string& title,
                              Vector2 size, bool shown) const {
    GameObject* panel = UiKit::Rect(name, Root, {0.5f, 0.5f}, size, {});
    SceneUi::Picture(panel, scene, "Card", ScenePalette::Card);
    // The title is placed 80 below the top edge: on a card 700 high its centre is 350 - 80 = 270
    // above the middle.
    UiKit::Label("Title", panel->GetTransform(), title, 52, kInk, {size.x - 80.0f, 100.0f},
                 {0.0f, size.y / 2.0f - 80.0f});
    panel->SetActive(shown);
    return panel;
}

// Passes 0 for both eyes, 1 for the left and 2 for the right, the numbering the callers' handlers
// rely on. The buttons stand at x = -250, 0 and 250.
void MyopiaScene::EyeButtons(const Engine::Scene& scene, Transform* parent, float y,
                             const std::function<void(int)>& choose) {
    static constexpr std::array<const char*, 3> kLabels{"双眼", "左眼", "右眼"};
    for (int e = 0; e < 3; ++e) {
        ScreenLayout::SoftButton("Eye" + std::to_string(e), parent, scene, kLabels[static_cast<size_t>(e)],
                                 {220.0f, 110.0f}, {(static_cast<float>(e) - 1.0f) * 250.0f, y},
                                 [choose, e] { choose(e); });
    }
}

// Builds the end panel in one of two forms and returns it hidden. Without a controller it is a
// single box with the given title and callbacks. With one, the title and callbacks are left aside:
// each half gets the same three buttons, bound to the controller, which also receives the texts to
// fill.
GameObject* MyopiaScene::OverPanel(const Engine::Scene& scene, const std::string& title, std::function<void()> yes,
                                   std::function<void()> no) const {
    GameObject* panel = UiKit::Stretched("OverPanel", Root);
    UiKit::AddImage(panel, ScenePalette::Shade, true);
    VRCountController* c = Controller;
    if (!c) {
        GameObject* box = UiKit::Rect("Box", panel->GetTransform(), {0.5f, 0.5f}, {900.0f, 560.0f}, {});
        SceneUi::Picture(box, scene, "Card", ScenePalette::Card);
        UiKit::Label("Text", box->GetTransform(), title, 56, kInk, {800.0f, 120.0f}, {0.0f, 140.0f});
        ScreenLayout::MainButton("OverYes", box->GetTransform(), scene, "再练一次", {320.0f, 120.0f},
                                 {-190.0f, -120.0f}, std::move(yes));
        ScreenLayout::SoftButton("OverNo", box->GetTransform(), scene, "返回课程", {320.0f, 120.0f}, {190.0f, -120.0f},
                                 std::move(no));
        panel->SetActive(false);
        return panel;
    }
    for (bool left : {true, false}) {
        Transform* half = Half(panel->GetTransform(), left)->GetTransform();
        // Starts empty because the controller holds it and supplies the words.
        Engine::Text* des = UiKit::Label("TextDes", half, "", 40, Color::white, {760.0f, 200.0f}, {0.0f, 160.0f});
        Engine::Button* go = ScreenLayout::MainButton("OverYes", half, scene, "是", {260.0f, 110.0f}, {-150.0f, -60.0f},
                                                      UiKit::Call(c, &VRCountController::OverYesBtnOnClick));
        ScreenLayout::SoftButton("OverNo", half, scene, "否", {260.0f, 110.0f}, {150.0f, -60.0f},
                                 UiKit::Call(c, &VRCountController::OverNoBtnOnClick));
        ScreenLayout::SoftButton("Home", half, scene, "返回菜单", {300.0f, 100.0f}, {0.0f, -220.0f},
                                 UiKit::Call(c, &VRCountController::HomeBtnOnClick));
        // Takes the label inside the yes button, so the controller can write to the button's own
        // text.
        Engine::Text* count = go->GetGameObject()->GetComponentInChildren<Engine::Text>();
        (left ? c->TextDesLeft : c->TextDesRight) = des;
        (left ? c->TimeTextLeft : c->TimeTextRight) = count;
    }
    panel->SetActive(false);
    return panel;
}

void MyopiaScene::SwitchButton(const Engine::Scene& scene, Transform* parent, std::function<void()> onClick) const {
    // The label names the mode the button leads to, not the current one.
    Engine::Button* button = ScreenLayout::SoftButton("ButSwitch", parent, scene, SplitScreen ? "普通模式" : "眼镜模式",
                                                      {260.0f, 100.0f}, {}, std::move(onClick));
    Engine::RectTransform* corner = UiKit::RectOf(button->GetGameObject());
    // Both anchors lie on the parent's top right corner, so the position is an offset from there.
    // With a centred pivot the 260 by 100 button keeps 160 - 130 = 30 from the right edge and 80 -
    // 50 = 30 from the top.
    corner->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    corner->SetAnchoredPosition({-160.0f, -80.0f});
}
