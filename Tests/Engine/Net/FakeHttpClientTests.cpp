/*
 * Checks that the scripted HTTP client answers from its table of replies, one frame after a
 * request is sent, and that downloads, held replies, cancelling and owners work with it. The
 * fixture builds the client on the runtime's main loop, so an answer arrives only when a test
 * steps a frame.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Net/FakeHttpClient.h"
#include "Tests/Engine/Net/NetTest.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using namespace Engine;

namespace {

class FakeHttpClientTest : public Lumora::Testing::EngineTest {
protected:
    // The base goes first, because the client needs the runtime's main loop.
    void SetUp() override {
        EngineTest::SetUp();
        Fake = std::make_unique<FakeHttpClient>(Rt().GetMainLoop());
    }
    // The reverse of SetUp: the client goes while the main loop it was given is still there.
    void TearDown() override {
        Fake.reset();
        EngineTest::TearDown();
    }
    // Returns the answer, or nothing if none came in the one frame stepped. The callback writes to
    // a local, so the answer has to arrive within that step.
    std::optional<HttpResponse> SendAndStep(HttpRequest request) {
        std::optional<HttpResponse> got;
        Fake->Send(std::move(request), [&](HttpResponse r) { got = std::move(r); });
        EXPECT_FALSE(got.has_value()) << "never inside Send";
        Step();
        return got;
    }
    std::unique_ptr<FakeHttpClient> Fake;
};

TEST_F(FakeHttpClientTest, AnswersFromItsScriptOnTheNextFrame) {
    Fake->Reply("https://api.test/app/login", 200, R"({"code":0})");
    Fake->Reply("https://api.test/app/boom", 500, "<html>down</html>");
    Fake->Reply("https://api.test/version", FakeHttpClient::Failure(HttpResult::Timeout, "slow", HttpTimeout::Connect));

    struct Case {
        std::string url;
        HttpResult result;
        int status;
        std::string text;
    };
    // A query string does not keep a URL from matching a reply scripted without one. URLs with no
    // scripted reply end as connection errors with status 0.
    const Case cases[] = {
        {"https://api.test/app/login", HttpResult::Success, 200, R"({"code":0})"},
        {"https://api.test/app/boom", HttpResult::ProtocolError, 500, "<html>down</html>"},
        {"https://api.test/version?t=123", HttpResult::Timeout, 0, ""},
        {"https://api.test/unknown", HttpResult::ConnectionError, 0, ""},
        {"ftp://api.test/app/login", HttpResult::ConnectionError, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = SendAndStep(HttpRequest::PostJson(c.url, "{}"));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Result, c.result) << r->Error;
        EXPECT_EQ(r->Status, c.status);
        EXPECT_EQ(r->Text(), c.text);
    }
    // Requests that had no scripted reply are recorded as well.
    EXPECT_EQ(Fake->Requests().size(), 5u);
    EXPECT_EQ(Fake->Requests()[0].BodyText(), "{}");
    EXPECT_EQ(Fake->CountFor("https://api.test/version?t=123"), 1u);
}

TEST_F(FakeHttpClientTest, DownloadsHoldsCancelsAndOwnersBehaveLikeTheRealClient) {
    Fake->Reply("https://cdn.test/a.png", 200, "PNGDATA");
    const auto target = Data().Path() / "cache" / "a.png";
    auto r = SendAndStep(HttpRequest::Download("https://cdn.test/a.png", target.string()));
    ASSERT_TRUE(r && r->Ok());
    EXPECT_EQ(Lumora::Testing::NetTest::ReadFile(target), "PNGDATA");
    EXPECT_EQ(r->DownloadedPath, target.string());
    EXPECT_TRUE(r->Body.empty());

    Fake->SetHold(true);
    int ends = 0;
    HttpRequestHandle kept = Fake->Send(HttpRequest::Get("https://cdn.test/a.png"), [&](HttpResponse) { ++ends; });
    HttpRequestHandle cancelled = Fake->Send(HttpRequest::Get("https://cdn.test/a.png"), [&](HttpResponse response) {
        EXPECT_EQ(response.Result, HttpResult::Cancelled);
        ++ends;
    });
    GameObject* owner = GameObject::Create("Owner");
    HttpRequest owned = HttpRequest::Get("https://cdn.test/a.png");
    // A bare Component will do, since the owner only has to be something that can be destroyed.
    owned.Owner = owner->AddComponent<Component>();
    Fake->Send(std::move(owned), [&](HttpResponse) { ++ends; });
    RunFrames(3);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(kept.Done());
    cancelled.Cancel();
    DestroyImmediate(owner);
    // The cancelled request and the one whose owner is gone still count as held, so three are
    // released but only two callbacks run: the cancelled request reports its end, the ownerless
    // one is dropped.
    EXPECT_EQ(Fake->ReleaseHeld(), 3u);
    Step();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(kept.State(), HttpResult::Success);
    EXPECT_EQ(cancelled.State(), HttpResult::Cancelled);
}

}  // namespace
