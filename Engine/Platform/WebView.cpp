#include "Engine/Platform/WebView.h"

#include "Engine/Core/StaticReset.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr const char* kDefaultScheme = "lumora";

struct Registry {
    std::vector<WebView*> Live;
    WebView::Factory Make;
    std::string Scheme = kDefaultScheme;
};

Registry& Views() {
    static Registry registry;
    return registry;
}

// Tests install fakes; the next test starts with none and the default scheme. Live views belong to their owners.
StaticResetEntry s_reset([] {
    Views().Make = nullptr;
    Views().Scheme = kDefaultScheme;
});

}  // namespace

WebView::WebView() {
    Views().Live.push_back(this);
}

WebView::~WebView() {
    std::erase(Views().Live, this);
}

void WebView::HideAll() {
    // A copy: hiding a page may make its owner let go of another view.
    const std::vector<WebView*> live = Views().Live;
    for (WebView* view : live) {
        if (std::find(Views().Live.begin(), Views().Live.end(), view) != Views().Live.end()) view->Hide(0.0f);
    }
}

size_t WebView::LiveCount() {
    return Views().Live.size();
}

void WebView::SetFactory(Factory factory) {
    Views().Make = std::move(factory);
}

std::unique_ptr<WebView> WebView::Create() {
    if (!Views().Make) return nullptr;
    return Views().Make();
}

void WebView::SetMessageScheme(std::string scheme) {
    Views().Scheme = std::move(scheme);
}

const std::string& WebView::MessageScheme() {
    return Views().Scheme;
}

bool WebView::RaiseShouldClose() {
    return OnShouldClose ? OnShouldClose() : true;
}

bool WebView::RaiseIfMessage(const std::string& url) {
    std::optional<WebViewMessage> message = WebViewMessage::Parse(url, MessageScheme());
    if (!message) return false;
    OnMessageReceived.Invoke(*message);
    return true;
}

}  // namespace Engine
