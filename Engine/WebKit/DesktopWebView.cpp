/*
 * Shows web pages in a GTK window of their own, with a WebKit page inside it. Prepare decides once
 * whether GTK can be used, Create builds a view only if it can, and Pump must be called regularly
 * because GTK events are handled there. WebKit and GTK signals reach the free functions below,
 * which get the view's Impl as their data pointer and pass results on through the owner's events.
 * Navigations are filtered in OnDecidePolicy: message links go to the owner, web addresses load,
 * and the rest is refused.
 */
#include "Engine/WebKit/DesktopWebView.h"

#include "Engine/Core/Log.h"
#include "Engine/Net/Url.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace Engine {

// The state shared between the view and its signal handlers. Handlers hold its raw address, so it
// must stay in place until the destructor has disconnected them.
struct DesktopWebView::Impl {
    DesktopWebView* Owner = nullptr;
    WebKitWebContext* Context = nullptr;
    GtkWidget* Window = nullptr;
    ::WebKitWebView* Page = nullptr;
    bool Zoom = true;
    bool HorizontalBar = true;
    bool VerticalBar = true;
    bool Shown = false;
    // load-changed reports a failed load as finished too.
    bool Failed = false;

    void RestyleScrollBars() const {
        WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(Page);
        // The style sheets are rebuilt from both flags on each call, since a single rule cannot be
        // taken back by adding another. This removes every user sheet of the page, so one added
        // elsewhere would be lost too. With both bars enabled no sheet remains.
        webkit_user_content_manager_remove_all_style_sheets(content);
        std::string css;
        if (!HorizontalBar) css += "::-webkit-scrollbar:horizontal{height:0 !important}";
        if (!VerticalBar) css += "::-webkit-scrollbar:vertical{width:0 !important}";
        if (css.empty()) return;
        WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(css.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                                  WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
        webkit_user_content_manager_add_style_sheet(content, sheet);
        // The content manager keeps its own reference, so ours is given up here.
        webkit_user_style_sheet_unref(sheet);
    }

    bool Message(const std::string& uri) { return Owner->RaiseIfMessage(uri); }

    // Shared by the window's close button and Escape. The owner's answer decides: on false the
    // window stays open.
    void BackAction() {
        if (Owner->RaiseShouldClose()) Owner->Hide(0.0f);
    }
};

namespace {

// Three states: unset means GTK was not tried yet, an empty string means it works, and other text
// is the reason it does not.
std::optional<std::string> g_problem;

// Decides for Load and for navigations inside the page alike. A file URL fails on its scheme, and
// an http URL without a host is refused as well.
bool Loadable(const std::string& uri) {
    if (uri == "about:blank") return true;
    const std::optional<ParsedUrl> url = ParseUrl(uri);
    return url && (url->Scheme == "http" || url->Scheme == "https") && !url->Host.empty();
}

gboolean OnDecidePolicy(::WebKitWebView* page, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer data) {
    // A response decision is not a navigation decision, so the cast below would not fit it; FALSE
    // leaves it to WebKit's default handling.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* impl = static_cast<DesktopWebView::Impl*>(data);
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string uri = raw ? raw : "";
    // Tested before Loadable, which lets only http, https and about:blank through and would refuse
    // a message with another scheme.
    if (WebViewMessage::Parse(uri, WebView::MessageScheme())) {
        // Decided before the message's handlers run: they may hide or clean the view.
        webkit_policy_decision_ignore(decision);
        impl->Message(uri);
        return TRUE;
    }
    if (!Loadable(uri)) {
        webkit_policy_decision_ignore(decision);
        Log::Warning("web view: refused " + UrlForLog(uri));
        return TRUE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // A link that asks for a new window opens in this same page, as the view has just one.
        webkit_policy_decision_ignore(decision);
        webkit_web_view_load_uri(page, uri.c_str());
        return TRUE;
    }
    webkit_policy_decision_use(decision);
    return TRUE;
}

// Failed spans one load: the start clears it, a failure sets it, and the finish that follows is
// then not reported as a finished page.
void OnLoadChanged(::WebKitWebView* page, WebKitLoadEvent event, gpointer data) {
    auto* impl = static_cast<DesktopWebView::Impl*>(data);
    if (event == WEBKIT_LOAD_STARTED) impl->Failed = false;
    if (event != WEBKIT_LOAD_FINISHED || impl->Failed) return;
    const gchar* uri = webkit_web_view_get_uri(page);
    impl->Owner->OnPageFinished.Invoke(uri ? uri : "");
}

gboolean OnLoadFailed(::WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer data) {
    // A load the user or a message navigation replaced is no failure of the page.
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
        return FALSE;
    }
    auto* impl = static_cast<DesktopWebView::Impl*>(data);
    impl->Failed = true;
    impl->Owner->OnLoadingError.Invoke(error->code, error->message ? error->message : "");
    // TRUE marks the failure as handled, which keeps WebKit from showing its stock error page.
    return TRUE;
}

void OnWebProcessTerminated(::WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
    auto* impl = static_cast<DesktopWebView::Impl*>(data);
    impl->Failed = true;
    // No GError exists for this case, so -1 stands in as the code.
    impl->Owner->OnLoadingError.Invoke(-1, "the web process ended");
}

// Denies every request a page makes, such as for location or camera, without asking the user; TRUE
// stops the default handling.
gboolean OnPermissionRequest(::WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
    webkit_permission_request_deny(request);
    return TRUE;
}

void OnZoomChanged(GObject*, GParamSpec*, gpointer data) {
    auto* impl = static_cast<DesktopWebView::Impl*>(data);
    // Setting the level raises this notification again; the comparison with 1.0 ends that second
    // call.
    if (!impl->Zoom && webkit_web_view_get_zoom_level(impl->Page) != 1.0) {
        webkit_web_view_set_zoom_level(impl->Page, 1.0);
    }
}

gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<DesktopWebView::Impl*>(data)->BackAction();
    // The window stays ours: it is hidden, never destroyed by GTK.
    return TRUE;
}

// The handler runs before the window passes the key on, so the page does not see Escape. Other
// keys return FALSE and reach it as usual.
gboolean OnKeyPress(GtkWidget*, GdkEventKey* key, gpointer data) {
    if (key->keyval != GDK_KEY_Escape) return FALSE;
    static_cast<DesktopWebView::Impl*>(data)->BackAction();
    return TRUE;
}

}  // namespace

// The outcome is kept for the life of the process: GTK is initialised at most once, the warning is
// logged once, and a display that appears later is not noticed.
std::string DesktopWebView::Prepare() {
    if (!g_problem) {
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // A variable that is set but empty counts as no display.
        if ((!x11 || !*x11) && (!wayland || !*wayland)) {
            g_problem = "no display for a web view";
        } else if (!gtk_init_check(nullptr, nullptr)) {
            g_problem = "GTK cannot open the display";
        } else {
            g_problem = "";
        }
        if (!g_problem->empty()) Log::Warning("web view: " + *g_problem + "; pages open in the system browser");
    }
    return *g_problem;
}

std::unique_ptr<WebView> DesktopWebView::Create() {
    if (!Prepare().empty()) return nullptr;
    return std::unique_ptr<WebView>(new DesktopWebView());
}

void DesktopWebView::Pump() {
    // Does nothing until Prepare has succeeded, since GTK is not initialised before that.
    if (!g_problem || !g_problem->empty()) return;
    // Bounded, so a page that keeps GTK busy cannot hold up the app's frame.
    for (int i = 0; i < 200 && g_main_context_pending(nullptr); ++i) g_main_context_iteration(nullptr, FALSE);
}

DesktopWebView::DesktopWebView() : _impl(std::make_unique<Impl>()) {
    Impl& d = *_impl;
    d.Owner = this;
    // An ephemeral context keeps website data in memory, so cookies and caches do not outlast it
    // on disk.
    d.Context = webkit_web_context_new_ephemeral();
    d.Page = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(d.Context));
    WebKitSettings* settings = webkit_web_view_get_settings(d.Page);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);

    g_signal_connect(d.Page, "decide-policy", G_CALLBACK(OnDecidePolicy), &d);
    g_signal_connect(d.Page, "load-changed", G_CALLBACK(OnLoadChanged), &d);
    g_signal_connect(d.Page, "load-failed", G_CALLBACK(OnLoadFailed), &d);
    g_signal_connect(d.Page, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), &d);
    g_signal_connect(d.Page, "permission-request", G_CALLBACK(OnPermissionRequest), &d);
    g_signal_connect(d.Page, "notify::zoom-level", G_CALLBACK(OnZoomChanged), &d);

    d.Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(d.Window), "Lumora");
    // The container takes over the page's floating reference, so the window owns the page from
    // here on.
    gtk_container_add(GTK_CONTAINER(d.Window), GTK_WIDGET(d.Page));
    g_signal_connect(d.Window, "delete-event", G_CALLBACK(OnDeleteEvent), &d);
    g_signal_connect(d.Window, "key-press-event", G_CALLBACK(OnKeyPress), &d);
}

DesktopWebView::~DesktopWebView() {
    Impl& d = *_impl;
    // Disconnected first, because tearing down the widgets can emit signals, and the handlers
    // would then call into an owner that is being destroyed.
    g_signal_handlers_disconnect_by_data(d.Page, &d);
    g_signal_handlers_disconnect_by_data(d.Window, &d);
    // Takes the page with it.
    gtk_widget_destroy(d.Window);
    g_object_unref(d.Context);
}

void DesktopWebView::SetFrame(Frame frame) {
    gtk_window_move(GTK_WINDOW(_impl->Window), frame.X, frame.Y);
    // GTK requires sizes above zero, so a frame of 0 by 0 becomes 1 by 1.
    gtk_window_resize(GTK_WINDOW(_impl->Window), std::max(frame.Width, 1), std::max(frame.Height, 1));
}

void DesktopWebView::Load(const std::string& url) {
    if (!Loadable(url)) {
        Log::Warning("web view: refused " + UrlForLog(url));
        return;
    }
    webkit_web_view_load_uri(_impl->Page, url.c_str());
}

void DesktopWebView::Show(float) {
    _impl->Shown = true;
    gtk_widget_show_all(_impl->Window);
    gtk_window_present(GTK_WINDOW(_impl->Window));
}

void DesktopWebView::Hide(float) {
    _impl->Shown = false;
    gtk_widget_hide(_impl->Window);
}

bool DesktopWebView::Visible() const {
    return _impl->Shown;
}

// Zoom is put back to 1.0 at once; later changes by the user are undone in OnZoomChanged, which
// reads the flag.
void DesktopWebView::SetZoomEnabled(bool enabled) {
    _impl->Zoom = enabled;
    if (!enabled) webkit_web_view_set_zoom_level(_impl->Page, 1.0);
}

void DesktopWebView::SetHorizontalScrollBarEnabled(bool enabled) {
    _impl->HorizontalBar = enabled;
    _impl->RestyleScrollBars();
}

void DesktopWebView::SetVerticalScrollBarEnabled(bool enabled) {
    _impl->VerticalBar = enabled;
    _impl->RestyleScrollBars();
}

// Clears the memory and disk caches only; cookies and other site data stay. The time span of 0
// means entries of any age. The work is asynchronous and has no callback, so it may still be
// running on return.
void DesktopWebView::CleanCache() {
    WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(_impl->Context);
    webkit_website_data_manager_clear(
        data, static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE), 0,
        nullptr, nullptr, nullptr);
}

std::string DesktopWebView::Url() const {
    // WebKit returns null while nothing has been loaded, which becomes an empty string.
    const gchar* uri = webkit_web_view_get_uri(_impl->Page);
    return uri ? uri : "";
}

}  // namespace Engine
