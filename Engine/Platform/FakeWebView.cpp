/*
 * Plays a web view in memory: requests become text lines in a record, and the test raises the
 * page's events by hand. The factory hooks itself into WebView, so code that creates views through
 * it gets fakes. Records are shared, so calls stay readable after a view is destroyed.
 */
#include "Engine/Platform/FakeWebView.h"

#include "Engine/Core/Format.h"

namespace Engine {
namespace {

const char* OnOff(bool enabled) {
    return enabled ? "on" : "off";
}

}  // namespace

FakeWebView::FakeWebView() {
    _record->View = this;
}

FakeWebView::~FakeWebView() {
    // The record can outlive the view, so the pointer is cleared to keep Latest from returning a
    // dangling one.
    _record->View = nullptr;
}

void FakeWebView::SetFrame(Frame frame) {
    _frame = frame;
    _record->Calls.push_back("Frame " + std::to_string(frame.X) + "," + std::to_string(frame.Y) + "," +
                             std::to_string(frame.Width) + "," + std::to_string(frame.Height));
}

void FakeWebView::Load(const std::string& url) {
    _url = url;
    _record->Calls.push_back("Load " + url);
}

void FakeWebView::Show(float duration) {
    _visible = true;
    _record->Calls.push_back("Show " + Format::Shortest(duration));
}

void FakeWebView::Hide(float duration) {
    _visible = false;
    _record->Calls.push_back("Hide " + Format::Shortest(duration));
}

void FakeWebView::SetZoomEnabled(bool enabled) {
    _record->Calls.push_back(std::string("Zoom ") + OnOff(enabled));
}

void FakeWebView::SetHorizontalScrollBarEnabled(bool enabled) {
    _record->Calls.push_back(std::string("HorizontalScrollBar ") + OnOff(enabled));
}

void FakeWebView::SetVerticalScrollBarEnabled(bool enabled) {
    _record->Calls.push_back(std::string("VerticalScrollBar ") + OnOff(enabled));
}

void FakeWebView::CleanCache() {
    _record->Calls.push_back("CleanCache");
}

void FakeWebView::FinishLoading() {
    // Load itself raises nothing; the test decides when the page finishes.
    OnPageFinished.Invoke(_url);
}

void FakeWebView::FailLoading(int code, const std::string& message) {
    OnLoadingError.Invoke(code, message);
}

bool FakeWebView::AskToClose() {
    return RaiseShouldClose();
}

void FakeWebView::Navigate(const std::string& url) {
    // When RaiseIfMessage takes the URL as a message, the current page stays as it was.
    if (!RaiseIfMessage(url)) _url = url;
}

FakeWebViewFactory::FakeWebViewFactory() {
    // The lambda holds its own shared reference to the list, so it doesn't depend on this object's
    // address.
    WebView::SetFactory([made = _made]() -> std::unique_ptr<WebView> {
        auto view = std::make_unique<FakeWebView>();
        made->push_back(view->GetRecord());
        return view;
    });
}

FakeWebViewFactory::~FakeWebViewFactory() {
    WebView::SetFactory(nullptr);
}

FakeWebView* FakeWebViewFactory::Latest() const {
    // Null when no view was made or the newest is gone; older living views aren't considered.
    return _made->empty() ? nullptr : _made->back()->View;
}

const std::vector<std::string>& FakeWebViewFactory::Calls(size_t index) const {
    // An index past the end throws std::out_of_range.
    return _made->at(index)->Calls;
}

}  // namespace Engine
