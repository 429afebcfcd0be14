#pragma once

#include "Engine/Platform/WebView.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A web view for tests: nothing is shown, every request is recorded as a line ("Load <url>", "Show 0.4",
// "Hide 0", "Frame 0,0,1080,1920", "Zoom off", "HorizontalScrollBar off", "VerticalScrollBar off", "CleanCache"),
// and the test plays the page and the user.
class FakeWebView : public WebView {
public:
    // What one view did; it outlives the view.
    struct Record {
        std::vector<std::string> Calls;
        FakeWebView* View = nullptr;
    };

    FakeWebView();
    ~FakeWebView() override;

    void SetFrame(Frame frame) override;
    void Load(const std::string& url) override;
    void Show(float duration) override;
    void Hide(float duration) override;
    bool Visible() const override { return _visible; }
    void SetZoomEnabled(bool enabled) override;
    void SetHorizontalScrollBarEnabled(bool enabled) override;
    void SetVerticalScrollBarEnabled(bool enabled) override;
    void CleanCache() override;
    std::string Url() const override { return _url; }

    const std::vector<std::string>& Calls() const { return _record->Calls; }
    Frame CurrentFrame() const { return _frame; }
    const std::shared_ptr<Record>& GetRecord() const { return _record; }

    // The page loaded (page-finished with the current URL) or failed.
    void FinishLoading();
    void FailLoading(int code, const std::string& message);
    // The user's back action on the view; what the app answered.
    bool AskToClose();
    // The page goes to `url`: a message-scheme URL is a message, anything else becomes the current page.
    void Navigate(const std::string& url);

private:
    std::shared_ptr<Record> _record = std::make_shared<Record>();
    Frame _frame;
    std::string _url;
    bool _visible = false;
};

// Installs a factory of fakes for its lifetime (none again afterwards) and keeps the records of the views it made.
class FakeWebViewFactory {
public:
    FakeWebViewFactory();
    ~FakeWebViewFactory();
    FakeWebViewFactory(const FakeWebViewFactory&) = delete;
    FakeWebViewFactory& operator=(const FakeWebViewFactory&) = delete;

    size_t Made() const { return _made->size(); }
    // The latest view while it lives, else nothing.
    FakeWebView* Latest() const;
    // The calls of the view made `index`-th, also after it has gone.
    const std::vector<std::string>& Calls(size_t index) const;

private:
    std::shared_ptr<std::vector<std::shared_ptr<FakeWebView::Record>>> _made =
        std::make_shared<std::vector<std::shared_ptr<FakeWebView::Record>>>();
};

}  // namespace Engine
