// The web view seam: page messages read from the message scheme, the registry the shell hides every view through,
// and the factory that may make none.
#include "Engine/Platform/FakeWebView.h"
#include "Engine/Platform/WebView.h"
#include "Engine/Platform/WebViewMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::FakeWebView;
using Engine::WebView;
using Engine::WebViewMessage;

// Each row goes through WebViewMessage::Parse with the scheme "lumora". The scheme matches in any
// letter case but needs "://" after it, so "lumora:action" is not a message.
TEST(WebViewMessageTest, ReadsPathAndArgumentsOfItsSchemeOnly) {
    struct Case {
        std::string Url;
        std::optional<std::string> Path;  // nothing: not a message
        std::map<std::string, std::string> Args;
    };
    // The rows fix the parsing rules. A slash after the path is dropped, a fragment is cut off,
    // and the first of two equal keys wins. A key without "=" gets an empty value. In
    // "%E5%AE%A2%30%zz" the valid escapes decode to "客0", while the malformed "%zz" stays as
    // written.
    const std::vector<Case> cases{
        {"lumora://action?key=000", "action", {{"key", "000"}}},
        {"LUMORA://action/?key=401&from=page", "action", {{"key", "401"}, {"from", "page"}}},
        {"lumora://action?key=%E5%AE%A2%30%zz#top", "action", {{"key", "客0%zz"}}},
        {"lumora://action?key=1&key=2&flag", "action", {{"key", "1"}, {"flag", ""}}},
        {"lumora://act%69on", "action", {}},
        {"lumora:action?key=000", std::nullopt, {}},
        {"https://lumora/action?key=000", std::nullopt, {}},
        {"lumoraX://action?key=000", std::nullopt, {}},
        {"", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        const std::optional<WebViewMessage> message = WebViewMessage::Parse(c.Url, "lumora");
        // This must be fatal: were only one side empty, the lines below would read a path that is
        // not there.
        ASSERT_EQ(message.has_value(), c.Path.has_value());
        if (!message) continue;
        EXPECT_EQ(message->Path, *c.Path);
        EXPECT_EQ(message->Args, c.Args);
        EXPECT_EQ(message->RawMessage, c.Url);
    }
    EXPECT_FALSE(WebViewMessage::Parse("lumora://action", ""));
}

// LiveCount is shared by the whole process, so the exact counts hold only if no other view is
// alive when the test starts.
TEST(WebViewTest, HideAllHidesEveryLiveViewAtOnceAndForgetsTheDestroyedOnes) {
    auto a = std::make_unique<FakeWebView>();
    auto b = std::make_unique<FakeWebView>();
    a->Show(0.4f);
    b->Show(0.4f);
    EXPECT_EQ(WebView::LiveCount(), 2u);
    b.reset();
    EXPECT_EQ(WebView::LiveCount(), 1u);
    WebView::HideAll();
    EXPECT_FALSE(a->Visible());
    // HideAll reaches the view as an ordinary Hide with 0, which the fake records after the Show.
    EXPECT_EQ(a->Calls(), (std::vector<std::string>{"Show 0.4", "Hide 0"}));
    a.reset();
    EXPECT_EQ(WebView::LiveCount(), 0u);
    WebView::HideAll();
}

TEST(WebViewTest, MakesNoneWithoutAFactoryAndTheFakesWhileOneIsInstalled) {
    EXPECT_EQ(WebView::Create(), nullptr);
    {
        // The factory is installed for the life of this block. Create returns null again once it
        // is destroyed.
        Engine::FakeWebViewFactory factory;
        std::unique_ptr<WebView> view = WebView::Create();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(factory.Latest(), view.get());
        view->Load("https://example.com/");
        view.reset();
        EXPECT_EQ(factory.Latest(), nullptr);
        // The call log is kept by the factory under the view's index, so it can still be read
        // after the view is gone.
        EXPECT_EQ(factory.Calls(0), (std::vector<std::string>{"Load https://example.com/"}));
    }
    EXPECT_EQ(WebView::Create(), nullptr);
}

TEST(WebViewTest, OnlyNavigationsToTheSetMessageSchemeAreMessages) {
    WebView::SetMessageScheme("kidsapp");
    FakeWebView view;
    std::vector<std::string> keys;
    // Args.at throws when "key" is missing, so each message URL used here must carry one.
    view.OnMessageReceived.Add([&](const WebViewMessage& m) { keys.push_back(m.Path + ":" + m.Args.at("key")); });
    view.Load("https://pages.example/a.html");
    view.Navigate("kidsapp://action?key=002");
    view.Navigate("lumora://action?key=000");
    EXPECT_EQ(keys, (std::vector<std::string>{"action:002"}));
    EXPECT_EQ(view.Url(), "lumora://action?key=000");
    bool asked = false;
    EXPECT_TRUE(view.AskToClose());
    // The assignment yields true and the negation returns false, so the handler notes that it was
    // asked and refuses to close.
    view.OnShouldClose = [&] { return !(asked = true); };
    EXPECT_FALSE(view.AskToClose());
    EXPECT_TRUE(asked);
    // The scheme is static state. It is put back for later tests, and the non-fatal checks above
    // do not stop the test before this line.
    WebView::SetMessageScheme("lumora");
}

}  // namespace
