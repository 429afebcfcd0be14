// Built in place of Engine/WebKit/ where WebKitGTK is not installed: no desktop view can be made, so pages open in
// the system browser, and the view's tests skip saying why.
#include "Engine/WebKit/DesktopWebView.h"

namespace Engine {

std::string DesktopWebView::Prepare() {
    return "built without WebKitGTK (install libwebkit2gtk-4.1-dev through scripts/install-deps)";
}

std::unique_ptr<WebView> DesktopWebView::Create() {
    return nullptr;
}

void DesktopWebView::Pump() {}

}  // namespace Engine
