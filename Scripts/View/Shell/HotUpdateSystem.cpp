/*
 * Runs the shell's start-up splash and its popups by switching objects on and off through handles,
 * skipping those that are gone. InitSystemSetting starts a coroutine that shows the splash, loads
 * its animation and destroys it after a fixed time. The window panel leads to two resolution
 * changes that share state: ButtonWindowScreen remembers the full-screen size, and
 * ButtonFullScreen goes back to it.
 */
#include "Scripts/View/Shell/HotUpdateSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Math/Vector3.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Device.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Scripts/View/Loaders/LoadGifUrl.h"

namespace {

void SetShown(const Engine::Handle<Engine::GameObject>& h, bool shown) {
    if (Engine::GameObject* go = h.Get()) go->SetActive(shown);
}

}  // namespace

void HotUpdateSystem::InitSystemSetting() {
    PlayPowerOn();
}

void HotUpdateSystem::PlayPowerOn() {
    // Once the splash has been destroyed its handle is no longer alive, so a later call starts no
    // second routine.
    if (!PowerOn.Alive()) return;
    StartCoroutine(PowerOnRoutine());
}

Engine::Routine HotUpdateSystem::PowerOnRoutine() {
    SetShown(PowerOn, true);
    LoadPowerOnGif();
    // The wait has a fixed length and does not depend on the animation having loaded. The splash
    // may be destroyed elsewhere meanwhile, so the handle is read again afterwards instead of
    // keeping a pointer across the wait.
    co_await Engine::Seconds(PowerOnSeconds);
    if (Engine::GameObject* splash = PowerOn.Get()) Engine::Destroy(splash);
}

void HotUpdateSystem::LoadPowerOnGif() {
    Engine::GameObject* splash = PowerOn.Get();
    // Each step passes null on, so a missing splash, child or loader ends in the same warning and
    // the splash simply stays without its animation.
    Engine::Transform* child = splash ? splash->GetTransform()->Find("GifPlayer") : nullptr;
    LoadGifUrl* gif = child ? child->GetGameObject()->GetComponent<LoadGifUrl>() : nullptr;
    if (!gif) {
        Engine::Log::Warning("HotUpdateSystem: the splash has no GIF loader on its child GifPlayer");
        return;
    }
    gif->LoadGif("启动页", PowerOnGifUrl(), PowerOnGifSpeed, true);
}

std::string HotUpdateSystem::PowerOnGifUrl() {
    return HttpsConfig::ResourceUrl + "/Texture/Gif/AppBoot/PowerOn.gif";
}

void HotUpdateSystem::OpenDateRequest() {
    SetShown(DateRequest, true);
}

void HotUpdateSystem::OpenLoginExpired() {
    SetShown(LoginExpired, true);
}

void HotUpdateSystem::ButtonLoginExpired() {
    SetShown(LoginExpired, false);
    LoginRegistMgr::GetInstance().DeleteMyUserInfoGameStatic();
}

void HotUpdateSystem::QuitAppPanelSet() {
    Engine::GameObject* box = AndroidQuit.Get();
    if (!box) return;
    Engine::Transform* t = box->GetTransform();
    // The scale goes on the first child, so the box object keeps its own. It is worked out on
    // every call to follow the orientation of the moment, and any orientation other than
    // LandscapeLeft gives 1.
    if (t->ChildCount() > 0) {
        const bool landscape = Engine::Device::Current().Orientation() == Engine::ScreenOrientation::LandscapeLeft;
        const float s = landscape ? LandscapeQuitScale : 1.0f;
        t->GetChild(0)->SetLocalScale(Engine::Vector3{s, s, s});
    }
    // One call opens the box and the next closes it.
    box->SetActive(!box->ActiveSelf());
}

void HotUpdateSystem::ButtonQuit() {
    UtilityTool::PlatformUtility::QuitSoftware();
}

void HotUpdateSystem::SetActiveClose(Engine::GameObject* obj) {
    if (obj) obj->SetActive(false);
}

void HotUpdateSystem::LoadLocalScene() {
    UtilityTool::ScenesUtility::LoadLocalScene();
}

void HotUpdateSystem::WaitLoadActiveSet(bool isPopup) {
    SetShown(WaitWeb, isPopup);
}

void HotUpdateSystem::WindowsPanelSet() {
    Engine::GameObject* panel = WindowsSet.Get();
    if (!panel) return;
    const bool shown = !panel->ActiveSelf();
    panel->SetActive(shown);
    if (!shown) return;
    // Read on every opening, because the mode may have changed since the last one. In full screen
    // Window is shown and FullScreen hidden; in a window it is the reverse.
    const bool full = Engine::Device::Current().FullScreen();
    SetShown(Window, full);
    SetShown(FullScreen, !full);
}

void HotUpdateSystem::ButtonWindowScreen() {
    Engine::DeviceServices& device = Engine::Device::Current();
    const int width = device.ScreenWidth();
    const int height = device.ScreenHeight();
    // The size is saved before SetResolution changes it, and only in full screen; saving it in a
    // window would overwrite the full size with a smaller one.
    if (device.FullScreen()) {
        _fullWidth = width;
        _fullHeight = height;
    }
    // Dividing first rounds down to a multiple of 2: 1920x1080 becomes 1280x720, and a width of
    // 1366 becomes 455 * 2 = 910.
    device.SetResolution(width / 3 * 2, height / 3 * 2, false);
    SetShown(WindowsSet, false);
}

void HotUpdateSystem::ButtonFullScreen() {
    Engine::DeviceServices& device = Engine::Device::Current();
    // The device offers no list of display modes, so full screen uses the display's size as last seen full
    // screen, or else the device's current screen size (on a phone, and on a desktop window that was never
    // full screen, that is the whole display the app knows of).
    const bool known = _fullWidth > 0 && _fullHeight > 0;
    // After a change from 1920x1080 to a 1280x720 window, the saved pair brings 1920x1080 back.
    // Both numbers must be positive, so a saved width is not mixed with a current height.
    const int width = known ? _fullWidth : device.ScreenWidth();
    const int height = known ? _fullHeight : device.ScreenHeight();
    device.SetResolution(width, height, true);
    SetShown(WindowsSet, false);
}
