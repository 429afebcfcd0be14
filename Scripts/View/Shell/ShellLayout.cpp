/*
 * Builds the shell's whole object tree in code. The root canvas object gets the controller
 * components, then four stretched panels are created and filled by one builder function apiece,
 * which stores the objects it makes in the public fields of that panel's component. The component
 * methods later show, hide and change those objects, so a field left unset here means a feature
 * that does nothing or fails there. Buttons reach their targets through handles resolved at click
 * time, not raw pointers. Boxes are built active and switched off at the end of their block, while
 * the splash is left on.
 */
#include "Scripts/View/Shell/ShellLayout.h"

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Control/SetActiveRequest.h"
#include "Scripts/View/Loaders/LoadGifUrl.h"
#include "Scripts/View/Shell/HotUpdateGaming.h"
#include "Scripts/View/Shell/HotUpdatePackage.h"
#include "Scripts/View/Shell/HotUpdateSystem.h"
#include "Scripts/View/Shell/HotUpdateWarmTip.h"
#include "Scripts/View/UiKit.h"

#include <functional>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::RectTransform;
using Engine::TextAnchor;
using Engine::Transform;
using Engine::Vector2;
using UiKit::AddImage;
using UiKit::AddText;
using UiKit::Call;
using UiKit::Label;
using UiKit::Rect;
using UiKit::Stretched;

const Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
const Color kBoxColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color kInk{0.2f, 0.2f, 0.2f, 1.0f};
// Also a marker: MakeButton compares the face with this exact colour to pick a white label, so a
// slightly different blue would get dark ink.
const Color kAccent{0.18f, 0.55f, 0.95f, 1.0f};
const Color kMuted{0.85f, 0.87f, 0.9f, 1.0f};

// A button with the label colour that reads on its face.
Engine::Button* MakeButton(const std::string& name, Transform* parent, const std::string& label, Vector2 size,
                           Vector2 position, Color color, std::function<void()> onClick) {
    return UiKit::MakeButton(name, parent, label, size, position, color, color == kAccent ? Color::white : kInk,
                             std::move(onClick));
}

// A modal box: a dimmed full-screen backdrop that takes every tap, and a white body (its first child).
GameObject* Box(const std::string& name, Transform* parent, Vector2 bodySize, GameObject** body) {
    // The backdrop is what callers store, show and hide, and the body follows as its child.
    // Nothing else may be put under the backdrop before the body, since the quit box relies on the
    // body being the first child.
    GameObject* backdrop = Stretched(name, parent);
    AddImage(backdrop, kDim);
    *body = Rect("Body", backdrop->GetTransform(), {0.5f, 0.5f}, bodySize, {0.0f, 0.0f});
    AddImage(*body, kBoxColor);
    return backdrop;
}

// Makes a click handler that hides the given box through the system component. Both are captured
// as handles, so a click after the system is gone does nothing.
std::function<void()> Close(HotUpdateSystem* system, GameObject* box) {
    return [s = Handle<HotUpdateSystem>(system), b = Handle<GameObject>(box)] {
        if (s.Alive()) s->SetActiveClose(b.Get());
    };
}

// A GIF loader showing its animation on the object's own image. The shell's GIFs have no loading or failure
// objects: until the animation arrives, and when it cannot be had, the plain image stays.
LoadGifUrl* AddGifLoader(GameObject* go) {
    // The object must already carry its image, so callers run AddImage first. Loading is not
    // started here: the loader waits for its panel's code to give it an animation.
    auto* loader = go->AddComponent<LoadGifUrl>();
    loader->SuccessObj = go;
    return loader;
}

// A sub-canvas sorted above the shell's own, for what must stay readable over any open box.
void DrawOnTop(GameObject* go) {
    // A nested canvas follows its parent's order unless it overrides sorting. With the override it
    // sorts at 30000 + 1 = 30001, above the whole shell canvas whatever the order of the siblings.
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->OverrideSorting = true;
    canvas->SortingOrder = ShellSortingOrder + 1;
}

// Builds the small timer overlay with its quit button, hidden until a training needs it.
void BuildGaming(HotUpdateGaming* gaming) {
    Transform* root = gaming->GetTransform();
    // Anchored to the top right corner, so the offsets are negative. With a centred pivot the
    // 340x220 rect ends 200 - 170 = 30 units from the right edge and 150 - 110 = 40 from the top.
    GameObject* overlay = Rect("GameTime", root, {1.0f, 1.0f}, {340.0f, 220.0f}, {-200.0f, -150.0f});
    // Only its button takes taps; the game below keeps the rest of the corner.
    AddImage(overlay, kDim, false);
    Transform* t = overlay->GetTransform();
    gaming->GameTime = overlay;
    gaming->TextGameTime = Label("TextGameTime", t, "00:00", 64, Color::white, {300.0f, 90.0f}, {0.0f, 50.0f});
    MakeButton("ButQuitTrain", t, "结束训练", {280.0f, 90.0f}, {0.0f, -55.0f}, kAccent,
               Call(gaming, &HotUpdateGaming::ButQuitTrain));
    overlay->SetActive(false);
}

// Builds the loading panel and, after it, the load-failed box, so that the box draws over the
// loading panel when both are active.
void BuildPackage(HotUpdatePackage* package) {
    Transform* root = package->GetTransform();

    GameObject* loading = Stretched("LoadSceneAsync", root);
    // Opaque and taking taps, so the scene being swapped underneath can be neither seen nor
    // touched.
    AddImage(loading, Color{0.1f, 0.12f, 0.16f, 1.0f});
    Transform* l = loading->GetTransform();
    GameObject* gif = Rect("SceneGif", l, {0.5f, 0.5f}, {420.0f, 420.0f}, {0.0f, 260.0f});
    AddImage(gif, Color::white, false);
    package->LoadSceneAsync = loading;
    package->SceneGif = AddGifLoader(gif);
    package->TextVersion = Label("TextVersion", l, "", 40, Color::white, {900.0f, 130.0f}, {0.0f, -40.0f});
    // The track gives the bar its size: the fill is stretched inside it, so resizing the track
    // resizes both.
    GameObject* track = Rect("ProgressBack", l, {0.5f, 0.5f}, {820.0f, 36.0f}, {0.0f, -180.0f});
    AddImage(track, Color{1.0f, 1.0f, 1.0f, 0.25f}, false);
    GameObject* barObject = Stretched("ProgressBar", track->GetTransform());
    Engine::Image* bar = AddImage(barObject, kAccent, false);
    // The bar keeps its full rect and progress is set through the fill amount, from 0 to 1,
    // growing from the left edge: 0.25 stands for 205 of the track's 820 units.
    bar->SetType(Engine::ImageType::Filled);
    bar->SetFillMethod(Engine::FillMethod::Horizontal);
    bar->SetFillOrigin(static_cast<int>(Engine::OriginHorizontal::Left));
    bar->SetFillAmount(0.0f);
    package->ProgressBar = bar;
    package->TextProgress = Label("TextProgress", l, "", 36, Color::white, {900.0f, 80.0f}, {0.0f, -250.0f});
    loading->SetActive(false);

    GameObject* body = nullptr;
    // This box has no plain close button: its three ways out run handlers of the package
    // component, which decide what happens to the box.
    GameObject* box = Box("PackageMessage", root, {900.0f, 620.0f}, &body);
    Transform* b = body->GetTransform();
    Label("Title", b, "资源加载失败", 56, kInk, {800.0f, 100.0f}, {0.0f, 200.0f});
    Label("Content", b, "请检查网络后重试", 42, kInk, {800.0f, 160.0f}, {0.0f, 50.0f});
    // The three buttons are 250 wide and 280 apart, which leaves gaps of 30. The outer edges lie
    // at 280 + 125 = 405, inside the body's half width of 450.
    MakeButton("BtnExit", b, "退出", {250.0f, 110.0f}, {-280.0f, -190.0f}, kMuted,
               Call(package, &HotUpdatePackage::BtnExit));
    MakeButton("BtnTeacher", b, "联系客服", {250.0f, 110.0f}, {0.0f, -190.0f}, kMuted,
               Call(package, &HotUpdatePackage::BtnTeacher));
    MakeButton("BtnReload", b, "重新加载", {250.0f, 110.0f}, {280.0f, -190.0f}, kAccent,
               Call(package, &HotUpdatePackage::BtnReload));
    package->PackageMessage = box;
    box->SetActive(false);
}

// A box with one message and one button; without a handler the button closes the box.
GameObject* MessageBox(const std::string& name, Transform* root, const std::string& message,
                       const std::string& buttonLabel, HotUpdateSystem* system, std::function<void()> onClick) {
    GameObject* body = nullptr;
    GameObject* box = Box(name, root, {860.0f, 480.0f}, &body);
    Label("Text", body->GetTransform(), message, 46, kInk, {760.0f, 200.0f}, {0.0f, 70.0f});
    // The default can be made only now, because it needs the box just created. Passing nullptr
    // gives an empty function, which tests false and so selects it, as for DateRequest.
    if (!onClick) onClick = Close(system, box);
    MakeButton("BtnConfirm", body->GetTransform(), buttonLabel, {320.0f, 110.0f}, {0.0f, -140.0f}, kAccent,
               std::move(onClick));
    box->SetActive(false);
    return box;
}

void BuildSystem(HotUpdateSystem* system) {
    Transform* root = system->GetTransform();

    // Created first in this panel, so a request-failed or login-expired box opened during a wait
    // is drawn over the spinner and can still be tapped.
    GameObject* wait = Stretched("WaitWeb", root);
    // The full-screen image takes taps, which blocks the screen below during a request. The
    // spinner images above it do not, so taps on them land here too.
    AddImage(wait, Color{0.0f, 0.0f, 0.0f, 0.3f});
    GameObject* spinner = Rect("Spinner", wait->GetTransform(), {0.5f, 0.5f}, {300.0f, 300.0f}, {0.0f, 0.0f});
    AddImage(spinner, kDim, false);
    AddImage(Rect("Icon", spinner->GetTransform(), {0.5f, 0.5f}, {120.0f, 120.0f}, {0.0f, 40.0f}), kAccent, false);
    Label("Text", spinner->GetTransform(), "请稍候…", 40, Color::white, {280.0f, 70.0f}, {0.0f, -90.0f});
    system->WaitWeb = wait;
    wait->SetActive(false);

    system->DateRequest = MessageBox("DateRequest", root, "请求失败，请稍后重试", "确定", system, nullptr);
    // Has its own handler because confirming must also log out: just closing the box would leave
    // the user in a scene with an expired login.
    system->LoginExpired = MessageBox("LoginExpired", root, "登录已过期，请重新登录", "确定", system,
                                      Call(system, &HotUpdateSystem::ButtonLoginExpired));

    GameObject* quitBody = nullptr;
    GameObject* quit = Box("AndroidQuit", root, {860.0f, 480.0f}, &quitBody);
    Transform* q = quitBody->GetTransform();
    Label("Text", q, "确定要退出吗？", 50, kInk, {760.0f, 200.0f}, {0.0f, 70.0f});
    // Close gets the backdrop, not the body. Hiding the body alone would leave the dimmed layer on
    // screen, swallowing taps.
    MakeButton("BtnCancel", q, "取消", {300.0f, 110.0f}, {-180.0f, -140.0f}, kMuted, Close(system, quit));
    MakeButton("BtnConfirm", q, "确定", {300.0f, 110.0f}, {180.0f, -140.0f}, kAccent,
               Call(system, &HotUpdateSystem::ButtonQuit));
    system->AndroidQuit = quit;
    quit->SetActive(false);

    GameObject* windowBody = nullptr;
    GameObject* windows = Box("WindowsSet", root, {760.0f, 520.0f}, &windowBody);
    Transform* w = windowBody->GetTransform();
    Label("Text", w, "显示模式", 50, kInk, {660.0f, 100.0f}, {0.0f, 160.0f});
    // Both mode buttons sit at the same place, since the panel offers just the mode the app is not
    // in. Their objects are stored so that one can be hidden while the other shows; with both
    // active, the later one would cover the first.
    system->Window = MakeButton("Window", w, "窗口模式", {420.0f, 110.0f}, {0.0f, 20.0f}, kAccent,
                                Call(system, &HotUpdateSystem::ButtonWindowScreen))
                         ->GetGameObject();
    system->FullScreen = MakeButton("FullScreen", w, "全屏模式", {420.0f, 110.0f}, {0.0f, 20.0f}, kAccent,
                                    Call(system, &HotUpdateSystem::ButtonFullScreen))
                             ->GetGameObject();
    MakeButton("BtnClose", w, "关闭", {300.0f, 100.0f}, {0.0f, -160.0f}, kMuted, Close(system, windows));
    system->WindowsSet = windows;
    windows->SetActive(false);

    // Last, so the splash covers every other box while it is up.
    GameObject* powerOn = Stretched("PowerOn", root);
    AddImage(powerOn, Color::white);
    // The child's name matters: the system component reaches the animation loader through
    // "GifPlayer", and the loader is not stored in a field. Renaming the child means changing that
    // lookup too.
    GameObject* gif = Rect("GifPlayer", powerOn->GetTransform(), {0.5f, 0.5f}, {1080.0f, 1080.0f}, {0.0f, 0.0f});
    AddImage(gif, Color::white, false);
    AddGifLoader(gif);
    // Unlike the boxes, the splash is not switched off here, so it covers the screen from the
    // start until PlayPowerOn's time is over.
    system->PowerOn = powerOn;
}

void BuildWarmTip(HotUpdateWarmTip* warmTip) {
    Transform* root = warmTip->GetTransform();

    GameObject* body = nullptr;
    GameObject* notReachable = Box("NotReachable", root, {860.0f, 480.0f}, &body);
    Label("Text", body->GetTransform(), "网络连接失败，请检查网络设置", 44, kInk, {760.0f, 200.0f}, {0.0f, 70.0f});
    MakeButton("BtnConfirm", body->GetTransform(), "确定", {320.0f, 110.0f}, {0.0f, -140.0f}, kAccent,
               [box = Handle<GameObject>(notReachable)] {
                   // Mirrors OpenNotReachable: a box opened through the panel stack must be closed
                   // through it, or the stack would still count it as open. The stack is looked up
                   // at click time, and without one the box is simply hidden.
                   if (SetActiveRequest::Instance.Alive()) {
                       SetActiveRequest::Instance->CloseObject(box.Get());
                   } else if (GameObject* b = box.Get()) {
                       b->SetActive(false);
                   }
               });
    warmTip->NotReachable = notReachable;
    notReachable->SetActive(false);

    // Near the top, clear of the notch, above every box of the shell; it never takes a tap.
    GameObject* bar = Rect("StatusBar", root, {0.5f, 1.0f}, {900.0f, 120.0f}, {0.0f, -200.0f});
    // With a centred pivot, the 120-unit bar at -200 covers 140 to 260 units below the top edge.
    DrawOnTop(bar);
    AddImage(bar, Color{0.0f, 0.0f, 0.0f, 0.75f}, false);
    warmTip->StatusBar = bar;
    // The text is a child of the bar, so it is hidden with it and is drawn in the bar's own
    // canvas.
    warmTip->TextStatusBar = AddText(Stretched("TextStatusBar", bar->GetTransform()), "", 40, Color::white);
    bar->SetActive(false);

    GameObject* log = Stretched("TextLogToScreen", root);
    DrawOnTop(log);
    auto* logRect = static_cast<RectTransform*>(log->GetTransform());
    // Insets the text by 30 units on all sides. The maximum offset is measured from the top right
    // corner, hence its minus sign.
    logRect->SetOffsetMin({30.0f, 30.0f});
    logRect->SetOffsetMax({-30.0f, -30.0f});
    warmTip->TextLogToScreen = AddText(log, "", 24, Color{1.0f, 0.25f, 0.25f, 1.0f}, TextAnchor::LowerLeft);
    // InitWarmTipSet later applies this flag to the text's object, so switching the object on here
    // would not last; the flag has to be set before that call.
    warmTip->IsLogText = false;
    log->SetActive(false);
}

}  // namespace

GameObject* BuildShell() {
    GameObject* shell = UiKit::ScreenCanvas("Shell", ShellSortingOrder)->GetGameObject();

    // These components sit on the root, not on a panel, so hiding a panel does not disable them.
    auto* ctr = shell->AddComponent<HotUpdateCtr>();
    shell->AddComponent<SetActiveRequest>();
    shell->AddComponent<AssetPackageRequest>();

    // Children draw in order: the timer under the loading panel, the no-network box above those, the system
    // boxes (login expired, quit) and the splash above everything; toasts and the log text have their own canvas.
    Transform* root = shell->GetTransform();
    // All four panels are created before any is filled. These lines therefore fix the draw order,
    // and the builder calls below may run in another order: the system panel is filled before
    // WarmTip yet drawn above it.
    auto* gaming = Stretched("Gaming", root)->AddComponent<HotUpdateGaming>();
    auto* package = Stretched("Package", root)->AddComponent<HotUpdatePackage>();
    auto* warmTip = Stretched("WarmTip", root)->AddComponent<HotUpdateWarmTip>();
    auto* system = Stretched("System", root)->AddComponent<HotUpdateSystem>();
    BuildGaming(gaming);
    BuildPackage(package);
    BuildSystem(system);
    BuildWarmTip(warmTip);

    // Gives the facade its way to the panels, after the builders have filled them.
    ctr->Package = package;
    ctr->System = system;
    ctr->WarmTip = warmTip;
    ctr->Gaming = gaming;
    return shell;
}
