/*
 * Runs the web page scene from opening to leaving. Start launches a coroutine that turns the
 * screen if needed and then asks the page host to open GameStatic::WebPageUrl. Leaving by the
 * button or by destruction undoes the turn; the saved orientation marks whether there is one to
 * undo.
 */
#include "HotUpdate/Enlightenment/WebPage/WebPageControl.h"

#include "Engine/Platform/Device.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/AssetPackageRequest.h"

void WebPageControl::Start() {
    StartCoroutine(OpenPage());
}

Engine::Routine WebPageControl::OpenPage() {
    GameStatic::IsSetActiveRequest = true;
    if (!GameStatic::IsPortrait) {
        Engine::DeviceServices& device = Engine::Device::Current();
        // Saved before the turn, since afterwards the device would report the new orientation.
        _orientation = device.Orientation();
        device.SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
        co_await Engine::Seconds(kTurnSeconds);
    }
    // With no address the scene stays up without a page, already turned if landscape was asked
    // for.
    if (GameStatic::WebPageUrl.empty()) co_return;
    if (WebPageView* host = PageHost.Get()) host->OpenWebPage(GameStatic::WebPageUrl);
}

void WebPageControl::IsPortraitSet() {
    if (!GameStatic::IsPortrait && _orientation) Engine::Device::Current().SetOrientation(*_orientation);
    // Cleared so the turn is undone once: after ButtonSceneBack, OnDestroy finds nothing left to
    // restore.
    _orientation.reset();
    GameStatic::IsPortrait = true;
}

void WebPageControl::ButtonSceneBack() {
    IsPortraitSet();
    if (AssetPackageRequest::Instance.Alive()) AssetPackageRequest::Instance->UpdatePackage("Specialteam");
    GameStatic::IsSetActiveRequest = false;
}

void WebPageControl::OnDestroy() {
    // A route that did not come through ButtonSceneBack (a logout, the shell) must not leave the back key dead.
    GameStatic::IsSetActiveRequest = false;
    if (_orientation) IsPortraitSet();
}
