#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Platform/WebView.h"

#include <memory>
#include <string>

// Shows a page in a native web view over the whole screen; with none to be had, in the system browser. The page's
// messages (path "action", argument "key", matched by what the key contains, first match wins): "000" back,
// "001" quit, "002" customer service, "401" log out. Quitting and logging out are honoured only while the view
// shows a page of the opened page's origin, so a page the user went on to cannot end the app or the login; going
// back and the view's own close are always honoured, so no page can keep the user in.
class WebPageView : public Engine::Component {
public:
    static constexpr float kShowSeconds = 0.4f;

    // The area the page covers.
    Engine::Handle<Engine::GameObject> SetTransform;

    void OpenWebPage(const std::string& url);
    // Hides the page and cleans its cache; the view stays until the scene closes.
    void CloseWebView();
    Engine::WebView* NativeView() const { return _webView.get(); }

    void OnDestroy() override;

private:
    void OnPageMessage(const Engine::WebViewMessage& message);
    bool ShowsOpenedOrigin() const;

    std::unique_ptr<Engine::WebView> _webView;
    std::string _openedUrl;
};
