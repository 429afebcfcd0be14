#pragma once

#include "Engine/Platform/WebView.h"

#include <memory>
#include <string>

namespace Engine {

// The desktop web view: a WebKitGTK page in a window of its own, placed at the frame. Navigations to the message
// scheme become message events and go no further; only http and https pages load (no file access, no other
// scheme), new windows open in the same view, and every permission a page asks for is refused. The window's close
// button and the Escape key are the view's own back action. Its GTK events run in Pump, which the app calls each
// frame; every event is raised from there, on the main thread.
class DesktopWebView : public WebView {
public:
    // Brings GTK up once; empty when it could, else why not (no display, say).
    static std::string Prepare();
    // A new view, or nothing where GTK cannot run.
    static std::unique_ptr<WebView> Create();
    // Runs the GTK events that are due (a bounded number per call).
    static void Pump();

    ~DesktopWebView() override;

    void SetFrame(Frame frame) override;
    void Load(const std::string& url) override;
    void Show(float duration) override;
    void Hide(float duration) override;
    bool Visible() const override;
    void SetZoomEnabled(bool enabled) override;
    void SetHorizontalScrollBarEnabled(bool enabled) override;
    void SetVerticalScrollBarEnabled(bool enabled) override;
    void CleanCache() override;
    std::string Url() const override;

    struct Impl;

private:
    DesktopWebView();

    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
