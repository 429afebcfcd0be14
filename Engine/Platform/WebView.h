#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Platform/WebViewMessage.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// A native web page over the app: a frame in screen pixels, a page to load, shown and hidden over a duration with
// no fade and no edge slide, zoom and scroll bars switched on or off, its cache cleaned. The page talks back only
// through message events (navigations to the message scheme), besides page-finished, loading-error and the
// view's own wish to close.
//
// Every live view is in one registry, so the shell can hide them all at once. Views are made through the factory
// the platform installs; where it installs none (headless, no display) Create gives nothing and callers fall back
// to the system browser. Main thread only.
class WebView {
public:
    struct Frame {
        int X = 0;
        int Y = 0;
        int Width = 0;
        int Height = 0;
        bool operator==(const Frame&) const = default;
    };

    using Factory = std::function<std::unique_ptr<WebView>()>;

    virtual ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    virtual void SetFrame(Frame frame) = 0;
    virtual void Load(const std::string& url) = 0;
    // With no fade and no slide the page is there (or gone) at once; the duration is the platform's to keep.
    virtual void Show(float duration) = 0;
    virtual void Hide(float duration) = 0;
    virtual bool Visible() const = 0;
    virtual void SetZoomEnabled(bool enabled) = 0;
    virtual void SetHorizontalScrollBarEnabled(bool enabled) = 0;
    virtual void SetVerticalScrollBarEnabled(bool enabled) = 0;
    virtual void CleanCache() = 0;
    // The page shown now, after redirects and the user's own navigation; empty before the first load.
    virtual std::string Url() const = 0;

    Event<const std::string&> OnPageFinished;
    // The platform's error code and message.
    Event<int, const std::string&> OnLoadingError;
    Event<const WebViewMessage&> OnMessageReceived;
    // The view's own back or close action. Answers whether the view may close itself; unset, it may.
    std::function<bool()> OnShouldClose;

    // Hides every live view at once (duration 0).
    static void HideAll();
    static size_t LiveCount();

    // Replaces the factory; an empty one means no view can be made.
    static void SetFactory(Factory factory);
    // Nothing when no factory is installed or it could not make a view.
    static std::unique_ptr<WebView> Create();

    // The scheme pages navigate to for their messages (a setting; "lumora" until set).
    static void SetMessageScheme(std::string scheme);
    static const std::string& MessageScheme();

protected:
    WebView();

    // For the backends: raise the events as the page and the user cause them.
    bool RaiseShouldClose();
    // A navigation the page made: true when it was a message (raised, and the navigation must not go on).
    bool RaiseIfMessage(const std::string& url);
};

}  // namespace Engine
