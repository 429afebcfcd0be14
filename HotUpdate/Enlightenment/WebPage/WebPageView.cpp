/*
 * Opens an address in a native web view and turns what the view reports into app actions. Loading
 * errors, the view's own close and the page's "000" message all take the same way out: hide the
 * view, then have WebPageControl leave the scene. Messages arrive through OnPageMessage, which
 * compares the shown address with the opened one before it quits or logs out. The view object
 * lives until OnDestroy, so closing only hides it.
 */
#include "HotUpdate/Enlightenment/WebPage/WebPageView.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Net/Url.h"
#include "Engine/Platform/Device.h"
#include "HotUpdate/Enlightenment/WebPage/WebPageControl.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Tools/UtilityTool.h"

#include <optional>

namespace {

void SceneBack() {
    if (WebPageControl* control = WebPageControl::Instance.Get()) control->ButtonSceneBack();
}

}  // namespace

void WebPageView::OpenWebPage(const std::string& url) {
    // The query may hold the phone number: its values stay out of the log.
    Engine::Log::Warning("开始加载网址\n" + Engine::UrlForLog(url));
    // Kept for ShowsOpenedOrigin, which compares later pages against it.
    _openedUrl = url;
    _webView = Engine::WebView::Create();
    if (!_webView) {
        Engine::Log::Warning("no web view here: the page opens in the system browser");
        ScreenCtrBase::OpenURL(url);
        return;
    }
    const Engine::DeviceServices& device = Engine::Device::Current();
    // The size is read once, here; WebPageControl calls this after its wait, so a landscape page
    // gets the turned screen's size.
    _webView->SetFrame({0, 0, device.ScreenWidth(), device.ScreenHeight()});
    // The callbacks hold a handle instead of a bare this, so one that runs after the component is
    // destroyed can tell and skip it.
    const Engine::Handle<WebPageView> self(this);
    _webView->OnPageFinished.Add([self](const std::string&) {
        Engine::WebView* view = self.Alive() ? self->NativeView() : nullptr;
        if (!view) return;
        view->SetZoomEnabled(false);
        view->SetHorizontalScrollBarEnabled(false);
        view->SetVerticalScrollBarEnabled(false);
    });
    _webView->OnLoadingError.Add([self](int code, const std::string& message) {
        Engine::Log::Error(Engine::Format::Composite("加载网址报错：{0}\n{1}", {code, message}));
        if (self.Alive()) self->CloseWebView();
        // Goes through the control's singleton, so the scene is left even if this component is
        // already gone.
        SceneBack();
    });
    _webView->OnShouldClose = [self] {
        if (self.Alive()) self->CloseWebView();
        SceneBack();
        // The view has been hidden above; the object itself is left for OnDestroy to release.
        return false;
    };
    _webView->OnMessageReceived.Add([self](const Engine::WebViewMessage& message) {
        if (self.Alive()) self->OnPageMessage(message);
    });
    _webView->Load(url);
    _webView->Show(kShowSeconds);
}

void WebPageView::CloseWebView() {
    // There is no view before the first page or when the system browser took it, so closing then
    // does nothing.
    if (!_webView) return;
    _webView->Hide(kShowSeconds);
    _webView->CleanCache();
}

void WebPageView::OnDestroy() {
    _webView.reset();
}

// Compares scheme, host and port only: another path on the same host passes, while the same host
// over http instead of https does not. An address that cannot be parsed, or no view, counts as a
// different origin.
bool WebPageView::ShowsOpenedOrigin() const {
    if (!_webView) return false;
    const std::optional<Engine::ParsedUrl> shown = Engine::ParseUrl(_webView->Url());
    const std::optional<Engine::ParsedUrl> opened = Engine::ParseUrl(_openedUrl);
    return shown && opened && shown->Scheme == opened->Scheme && shown->Host == opened->Host &&
           shown->Port == opened->Port;
}

void WebPageView::OnPageMessage(const Engine::WebViewMessage& message) {
    if (message.Path != "action") return;
    const auto key = message.Args.find("key");
    if (key == message.Args.end()) return;
    const std::string& k = key->second;
    // The order of these tests matters, as a key may contain several codes: "002401" opens
    // customer service and never reaches the logout branch.
    if (k.find("000") != std::string::npos) {
        CloseWebView();
        SceneBack();
    } else if (k.find("001") != std::string::npos) {
        if (!ShowsOpenedOrigin()) {
            Engine::Log::Warning("web page: quit asked by " + Engine::UrlForLog(_webView->Url()) + ", ignored");
            return;
        }
        UtilityTool::PlatformUtility::QuitSoftware();
    } else if (k.find("002") != std::string::npos) {
        ScreenCtrBase::OpenURL(HttpsConfig::ServiceUrl);
    } else if (k.find("401") != std::string::npos) {
        if (!ShowsOpenedOrigin()) {
            Engine::Log::Warning("web page: logout asked by " + Engine::UrlForLog(_webView->Url()) + ", ignored");
            return;
        }
        CloseWebView();
        // This branch does not call SceneBack, so it does that route's two resets itself: the
        // orientation here and the back-key flag below. Both come before the login data is
        // deleted.
        if (WebPageControl* control = WebPageControl::Instance.Get()) control->IsPortraitSet();
        GameStatic::IsSetActiveRequest = false;
        LoginRegistMgr::GetInstance().DeleteMyUserInfoGameStatic();
    }
}
