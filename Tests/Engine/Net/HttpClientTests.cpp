/*
 * Runs the curl-based HTTP client against small servers on the loopback interface and checks what
 * reaches the server, what comes back and what is left behind. Most tests script replies by path,
 * send through Fetch, which hands back the finished response, and compare it with a table of
 * cases. Tests that need a handle, a callback or several requests at once call Send and then Pump
 * until a condition holds, because callbacks arrive on the main loop. Server logs and hit counts
 * show whether a request really went out.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/LoopbackServer.h"
#include "Engine/Net/SelfSignedCertificate.h"
#include "Engine/Net/Sha256.h"
#include "Engine/Net/UnansweredListener.h"
#include "Tests/Engine/Net/NetTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;
using Lumora::Testing::NetTest;

namespace {

// Letters whose sequence shifts by one every 251 bytes, so that a lost or misplaced block is
// likely to show in a comparison. Position 251 gives (1757 + 1) % 26 = 16, a 'q', where the plain
// step of 7 would give 'p'.
std::string Pattern(size_t size) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return s;
}

// The file's hash read back from disk.
std::string FileSha256(const std::filesystem::path& path) {
    // A file that can't be opened reads as empty, so the result is then the hash of no bytes and
    // not an error.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Sha256 hash;
    hash.Update(bytes.data(), bytes.size());
    return hash.HexDigest();
}

// "METHOD|content type|body", the parts of a multipart body written as "name(file,type)=content;".
LoopbackReply Echo(const LoopbackRequest& r) {
    std::string body = r.Body;
    // Empty fields leave their separators in place: a plain field named note with the content hi
    // becomes "note(,)=hi;".
    for (const auto& p : r.Parts) body += p.Name + "(" + p.FileName + "," + p.ContentType + ")=" + p.Content + ";";
    LoopbackReply reply = LoopbackReply::Json(r.Method + "|" + r.Header("Content-Type") + "|" + body);
    reply.Headers.push_back({"X-Reply", "yes"});
    return reply;
}

TEST_F(NetTest, RequestsRoundTripWithMethodHeadersAndBody) {
    Server.Route("*", "/echo", Echo);
    struct Case {
        const char* name;
        std::function<HttpRequest(std::string)> make;
        std::string method, contentType, bodyStart;
    };
    const std::vector<Case> cases = {
        {"get", [](std::string u) { return HttpRequest::Get(u); }, "GET", "", ""},
        {"json", [](std::string u) { return HttpRequest::PostJson(u, R"({"phone":"138","code":"中"})"); }, "POST",
         "application/json; charset=utf-8", R"({"phone":"138","code":"中"})"},
        {"form",
         [](std::string u) {
             // Form encoding turns the space into a plus sign and the ampersand into %26, so the
             // value can't be taken for a separator between fields.
             return HttpRequest::PostForm(u, {{"a", "1 2"}, {"b", "&"}});
         },
         "POST", "application/x-www-form-urlencoded", "a=1+2&b=%26"},
        {"multipart",
         [](std::string u) {
             // The expected text has f before note although the request lists note first, so a
             // change to the order in which parts are echoed breaks this case.
             return HttpRequest::PostMultipart(u, {{"note", "hi", "", ""}, {"f", "X", "a.txt", "text/plain"}});
         },
         "POST", "multipart/form-data; boundary=", "f(a.txt,text/plain)=X;note(,)=hi;"},
        {"put",
         [](std::string u) {
             // Starts from a POST and swaps only the method, so the JSON body and its content type
             // must survive under PUT.
             HttpRequest r = HttpRequest::PostJson(u, "[1]");
             r.Method = HttpMethod::Put;
             return r;
         },
         "PUT", "application/json; charset=utf-8", "[1]"},
        {"delete",
         [](std::string u) {
             HttpRequest r = HttpRequest::Get(u);
             r.Method = HttpMethod::Delete;
             return r;
         },
         "DELETE", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the server's log, so that the single entry checked below belongs to this case.
        Server.ClearLog();
        HttpRequest request = c.make(Server.Url("/echo"));
        request.SetHeader("X-Custom", "1");
        HttpResponse r = Fetch(std::move(request));
        ASSERT_EQ(r.Result, HttpResult::Success) << r.Error;
        EXPECT_EQ(r.Status, 200);
        // The server sent this header as "X-Reply"; the lookup must not depend on case.
        EXPECT_EQ(r.Header("x-reply"), "yes");
        EXPECT_EQ(r.Attempts, 1);
        std::string text = r.Text();
        EXPECT_EQ(text.substr(0, text.find('|')), c.method);
        // The first match must start right after the method, at position 3 for GET. Only the
        // beginning of the type is compared, which lets the multipart boundary vary.
        EXPECT_EQ(text.find("|" + c.contentType), c.method.size()) << text;
        EXPECT_NE(text.find("|" + c.bodyStart), std::string::npos) << text;
        ASSERT_EQ(Server.Requests().size(), 1u);
        EXPECT_EQ(Server.Requests()[0].Header("X-Custom"), "1");
        // libcurl can add "Expect: 100-continue" to requests with a body and then wait for the
        // server's go-ahead; none may be sent.
        EXPECT_EQ(Server.Requests()[0].Header("Expect"), "");
    }
    // The route answers with text for any method, but a HEAD response has no body, and the client
    // must finish without waiting for one.
    HttpRequest head = HttpRequest::Get(Server.Url("/echo"));
    head.Method = HttpMethod::Head;
    HttpResponse h = Fetch(std::move(head));
    EXPECT_EQ(h.Result, HttpResult::Success);
    EXPECT_TRUE(h.Body.empty());
    EXPECT_EQ(Server.Requests().back().Method, "HEAD");
}

TEST_F(NetTest, RetriesHappenOnlyWhenNoReplyCame) {
    LoopbackReply slow = LoopbackReply::Text(200, "late");
    // Far longer than any time-out used below, so this reply never gets in first.
    slow.DelaySeconds = 20;
    Server.Script("/slow", slow);
    Server.Script("/fail", LoopbackReply::Html(500, "<html>oops</html>"));
    // The status line arrives and the body breaks off, which counts as a reply having come.
    LoopbackReply cut = LoopbackReply::Text(200, Pattern(64 * 1024));
    cut.CutInMiddle = true;
    Server.Script("/cut", cut);
    UnansweredListener unanswered;
    ASSERT_TRUE(unanswered.Valid());
    const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";

    struct Case {
        const char* name;
        std::string url;
        std::string path;  // for counting server hits; empty: not this server
        // A total of 0 switches that limit off, which the stall case needs: only the one-second
        // stall limit may end it.
        double connectTimeout, totalTimeout, stallTimeout;
        int retries;
        HttpResult result;
        HttpTimeout timeout;
        // One more than the retries when no reply came: 2 retries make 3 attempts. As soon as a
        // status has arrived it stays at 1, whatever the retries allow.
        int attempts;
        int status;
    };
    const Case cases[] = {
        {"delayed past the total time-out", Server.Url("/slow"), "/slow", 5, 0.3, 30, 2, HttpResult::Timeout,
         HttpTimeout::Total, 3, 0},
        {"no byte within the stall time-out", Server.Url("/slow"), "/slow", 5, 0, 1, 0, HttpResult::Timeout,
         HttpTimeout::Stalled, 1, 0},
        {"server error is an answer", Server.Url("/fail"), "/fail", 5, 5, 30, 3, HttpResult::ProtocolError,
         HttpTimeout::None, 1, 500},
        {"body cut after the status", Server.Url("/cut"), "/cut", 5, 5, 30, 2, HttpResult::ConnectionError,
         HttpTimeout::None, 1, 200},
        {"connection refused", refused, "", 5, 5, 30, 2, HttpResult::ConnectionError, HttpTimeout::None, 3, 0},
        {"no handshake within the connect time-out", unanswered.BaseUrl() + "/x", "", 0.3, 5, 30, 1,
         HttpResult::Timeout, HttpTimeout::Connect, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Server.ClearLog();
        HttpRequest request = HttpRequest::Get(c.url);
        request.ConnectTimeoutSeconds = c.connectTimeout;
        request.TotalTimeoutSeconds = c.totalTimeout;
        request.StallTimeoutSeconds = c.stallTimeout;
        request.Retries = c.retries;
        // Retries follow at once, so the cases don't spend time waiting between attempts.
        request.RetryDelaySeconds = 0;
        HttpResponse r = Fetch(std::move(request));
        EXPECT_EQ(r.Result, c.result) << r.Error;
        EXPECT_EQ(r.TimedOut, c.timeout);
        EXPECT_EQ(r.Attempts, c.attempts);
        EXPECT_EQ(r.Status, c.status);
        EXPECT_FALSE(r.Error.empty());
        if (!c.path.empty()) {
            // Checks the client's own count against what the server saw.
            EXPECT_EQ(Server.HitCount(c.path), static_cast<size_t>(c.attempts));
        }
    }
}

class DownloadTest : public NetTest {
protected:
    std::filesystem::path Folder() const { return Data().Path() / "cache"; }
};

TEST_F(DownloadTest, TargetIsReplacedOnlyByACompleteBody) {
    const std::string full = Pattern(300 * 1024);
    Server.Script("/ok.bin", LoopbackReply::Text(200, full));
    LoopbackReply cut = LoopbackReply::Text(200, full);
    cut.CutInMiddle = true;
    Server.Script("/cut.bin", cut);
    Server.Script("/missing.bin", LoopbackReply::Html(404, "<html><body>not here</body></html>"));
    // A chunked reply announces no length, so the cap can only take effect while the bytes are
    // coming in. The plain reply can be turned down from its announced length.
    LoopbackReply chunked = LoopbackReply::Text(200, full);
    chunked.Chunked = true;
    Server.Script("/chunked.bin", chunked);

    struct Case {
        const char* name;
        std::string path;
        // 0 means no cap: the complete case fetches 300 KiB with it.
        uint64_t cap;
        HttpResult result;
        std::string errorPart;
    };
    const Case cases[] = {
        {"body cut in the middle", "/cut.bin", 0, HttpResult::ConnectionError, ""},
        {"error page", "/missing.bin", 0, HttpResult::ProtocolError, "404"},
        {"announced length over the cap", "/ok.bin", 1000, HttpResult::DataProcessingError, "cap"},
        {"chunked body over the cap", "/chunked.bin", 1000, HttpResult::DataProcessingError, "cap"},
        {"complete", "/ok.bin", 0, HttpResult::Success, ""},
    };
    const auto target = Folder() / "file.bin";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the old content back before each case, including the last, where a successful
        // download has to replace an existing file.
        WriteFile(target, "old");
        HttpRequest request = HttpRequest::Download(Server.Url(c.path), target.string());
        request.MaxBodyBytes = c.cap;
        HttpResponse r = Fetch(std::move(request));
        EXPECT_EQ(r.Result, c.result) << r.Error;
        // An empty errorPart is found at position 0 of any text, so those cases leave the message
        // unchecked.
        EXPECT_NE(r.Error.find(c.errorPart), std::string::npos) << r.Error;
        // The temporary file must be gone after a failure as well as after a success.
        EXPECT_TRUE(PartFiles(Folder()).empty());
        if (c.result == HttpResult::Success) {
            EXPECT_EQ(ReadFile(target), full);
            EXPECT_EQ(r.DownloadedPath, target.string());
            EXPECT_EQ(r.BytesReceived, static_cast<int64_t>(full.size()));
            EXPECT_TRUE(r.Body.empty());
        } else {
            EXPECT_EQ(ReadFile(target), "old");
            EXPECT_TRUE(r.DownloadedPath.empty());
        }
    }
    // The error page goes into the response's body, where a caller can read it, and not into the
    // target file.
    HttpResponse page = Fetch(HttpRequest::Download(Server.Url("/missing.bin"), target.string()));
    EXPECT_NE(page.Text().find("not here"), std::string::npos) << "a failed download keeps its error page";
}

TEST_F(DownloadTest, ProgressArrivesOnTheMainThreadAndEndsAtTheFullSize) {
    const std::string full = Pattern(2 * 1024 * 1024);
    Server.Script("/big.bin", LoopbackReply::Text(200, full));
    // The test doesn't create these nested folders; the download has to.
    const auto target = Folder() / "new" / "deeper" / "big.bin";
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::pair<int64_t, int64_t>> seen;
    bool offThread = false;
    HttpRequest request = HttpRequest::Download(Server.Url("/big.bin"), target.string());
    request.OnProgress = [&](int64_t received, int64_t total) {
        if (std::this_thread::get_id() != mainThread) offThread = true;
        seen.push_back({received, total});
    };
    std::optional<HttpResponse> got;
    // Uses Send instead of Fetch to keep the handle, whose state and progress are read after the
    // end.
    HttpRequestHandle handle = Client().Send(std::move(request), [&](HttpResponse r) { got = std::move(r); });
    ASSERT_TRUE(Pump([&] { return got.has_value(); }));
    ASSERT_EQ(got->Result, HttpResult::Success) << got->Error;
    EXPECT_EQ(ReadFile(target), full);
    EXPECT_FALSE(offThread);
    ASSERT_FALSE(seen.empty());
    // Equal neighbours are allowed: a report may repeat the count but never go back.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1].first, seen[i].first);
    const int64_t size = static_cast<int64_t>(full.size());
    // The last report must have the full 2097152 bytes both as received and as total, even if
    // earlier reports came at uneven steps.
    EXPECT_EQ(seen.back(), std::make_pair(size, size));
    EXPECT_EQ(handle.State(), HttpResult::Success);
    EXPECT_DOUBLE_EQ(handle.Progress(), 1.0);
}

TEST_F(DownloadTest, AHashedDownloadGivesTheSha256OfTheBodyThatLanded) {
    const std::string full = Pattern(700 * 1024);
    Sha256 expected;
    expected.Update(full.data(), full.size());
    Server.Script("/ok.bin", LoopbackReply::Text(200, full));
    LoopbackReply chunked = LoopbackReply::Text(200, full);
    chunked.Chunked = true;
    Server.Script("/chunked.bin", chunked);
    // The redirect's own body is not part of the file.
    LoopbackReply hop = LoopbackReply::Redirect(Server.Url("/ok.bin"));
    hop.Body = "moved";
    Server.Script("/hop.bin", hop);
    for (const char* path : {"/ok.bin", "/chunked.bin", "/hop.bin"}) {
        SCOPED_TRACE(path);
        const auto target = Folder() / "file.bin";
        HttpRequest request = HttpRequest::Download(Server.Url(path), target.string());
        // Hashing happens only on request; the plain download at the end must leave the field
        // empty.
        request.HashDownload = true;
        HttpResponse r = Fetch(std::move(request));
        ASSERT_EQ(r.Result, HttpResult::Success) << r.Error;
        // The hash the client reports and the hash of the file on disk are compared separately
        // with the same expected value, so a failure tells which of the two went wrong.
        EXPECT_EQ(r.DownloadSha256, expected.HexDigest());
        EXPECT_EQ(FileSha256(target), expected.HexDigest());
    }
    HttpResponse unasked = Fetch(HttpRequest::Download(Server.Url("/ok.bin"), (Folder() / "plain.bin").string()));
    ASSERT_EQ(unasked.Result, HttpResult::Success);
    EXPECT_TRUE(unasked.DownloadSha256.empty());
}

TEST_F(NetTest, RequestsSharingALimitKeepToItWhileOthersGoPast) {
    Server.Get("/limited", [](const LoopbackRequest&) {
        // Keeps each request in the server long enough for others to overlap with it; otherwise
        // the maximum measured below would say little.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return LoopbackReply::Text(200, "ok");
    });
    Server.Script("/free", LoopbackReply::Text(200, "ok"));
    // One limit object shared by the twelve requests. Requests without it are bound only by the
    // client's own maximum.
    auto limit = std::make_shared<HttpConcurrencyLimit>(3);
    int done = 0;
    int ok = 0;
    int freeDoneAt = -1;
    for (int i = 0; i < 12; ++i) {
        HttpRequest request = HttpRequest::Get(Server.Url("/limited"));
        request.Limit = limit;
        // The callbacks run on the main thread from inside Pump, so plain counters are enough.
        Client().Send(std::move(request), [&](HttpResponse r) {
            ++done;
            if (r.Ok()) ++ok;
        });
    }
    // Sent after the twelve, but not held behind them: the client has slots the limit leaves free.
    Client().Send(HttpRequest::Get(Server.Url("/free")), [&](HttpResponse r) {
        // Notes how many of the twelve had ended when the free request did; -1 means it hasn't
        // ended yet.
        if (r.Ok()) freeDoneAt = done;
    });
    ASSERT_TRUE(Pump([&] { return done == 12 && freeDoneAt >= 0; }));
    EXPECT_EQ(ok, 12);
    // Three limited ones, and the free one beside them.
    EXPECT_GE(Server.MaxConcurrent(), 3);
    EXPECT_LE(Server.MaxConcurrent(), 4);
    // At three at a time the twelve take about four rounds. A free request queued behind them
    // would end near 12, so ending before 6 shows that it went past.
    EXPECT_LT(freeDoneAt, 6);
    // Every place taken under the limit must be given back.
    EXPECT_EQ(limit->Running, 0);
}

TEST_F(NetTest, InMemoryBodiesHaveACap) {
    LoopbackReply chunked = LoopbackReply::Text(200, Pattern(256 * 1024));
    chunked.Chunked = true;
    Server.Script("/chunked", chunked);
    Server.Script("/sized", LoopbackReply::Text(200, Pattern(256 * 1024)));
    for (const char* path : {"/sized", "/chunked"}) {
        SCOPED_TRACE(path);
        HttpRequest request = HttpRequest::Get(Server.Url(path));
        // 100 * 1024 is the 102400 that the error message must name.
        request.MaxBodyBytes = 100 * 1024;
        request.Retries = 2;
        HttpResponse r = Fetch(std::move(request));
        EXPECT_EQ(r.Result, HttpResult::DataProcessingError);
        EXPECT_NE(r.Error.find("cap of 102400 bytes"), std::string::npos) << r.Error;
        // Going over the cap is final: the two retries stay unused.
        EXPECT_EQ(r.Attempts, 1);
        // The same path without a cap set on the request gives the whole body, so the limit above
        // came from the request and not from the server.
        HttpResponse whole = Fetch(HttpRequest::Get(Server.Url(path)));
        EXPECT_EQ(whole.Result, HttpResult::Success);
        EXPECT_EQ(whole.Body.size(), 256u * 1024u);
    }
}

TEST_F(NetTest, AtMostTenRequestsAreInFlightAndTheRestWaitTheirTurn) {
    // Each request is held until ten are in the server at once (or all have arrived, or a while has passed), so a
    // client that keeps fewer in flight shows up as a smaller maximum, and one that sends more as a larger one.
    Server.Get("/gate", [this](const LoopbackRequest&) {
        // Gives up after 3000 waits of a millisecond, so a client that never reaches ten fails the
        // test and doesn't hang it. The check on 25 hits lets the last requests go, when too few
        // are left to make ten.
        for (int i = 0; i < 3000 && Server.InFlight() < 10 && Server.TotalHits() < 25; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Leaves time for an eleventh request to show up, should the client send one too many.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return LoopbackReply::Text(200, "ok");
    });
    int done = 0, ok = 0;
    for (int i = 0; i < 25; ++i) {
        Client().Send(HttpRequest::Get(Server.Url("/gate")), [&](HttpResponse r) {
            ++done;
            if (r.Ok()) ++ok;
        });
    }
    ASSERT_TRUE(Pump([&] { return done == 25; }));
    EXPECT_EQ(ok, 25);
    // Exactly ten: the waiting in the handler makes a lower figure as telling as a higher one.
    EXPECT_EQ(Server.MaxConcurrent(), 10);
    EXPECT_EQ(Server.HitCount("/gate"), 25u);
}

TEST_F(NetTest, TlsNeedsATrustedCertificateForTheRightHost) {
    // Only the numeric loopback address is named in the certificate, which is what makes the host
    // name case below fail.
    auto cert = SelfSignedCertificate::Create((Data().Path() / "tls").string(), {"127.0.0.1"});
    ASSERT_TRUE(cert.has_value());
    LoopbackServerOptions options;
    options.CertFile = cert->CertFile;
    options.KeyFile = cert->KeyFile;
    LoopbackServer tls(options);
    tls.Script("/hello", LoopbackReply::Text(200, "secure"));
    ASSERT_TRUE(tls.Start());
    // Reaches the same server under a name that the certificate doesn't cover.
    const std::string byName = "https://localhost:" + std::to_string(tls.Port()) + "/hello";

    struct Case {
        const char* name;
        bool trustTestCa;
        std::string url;
        HttpResult result;
    };
    const Case cases[] = {
        {"unknown issuer", false, tls.Url("/hello"), HttpResult::ConnectionError},
        {"trusted test CA", true, tls.Url("/hello"), HttpResult::Success},
        {"trusted CA, other host name", true, byName, HttpResult::ConnectionError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurlHttpClientOptions o;
        // A self-signed certificate is its own issuer, so the same file serves as the list of
        // trusted authorities.
        if (c.trustTestCa) o.CaFile = cert->CertFile;
        // Trust is a setting of the client and not of a request, so each case needs a new client.
        MakeClient(o);
        HttpRequest request = HttpRequest::Get(c.url);
        request.Retries = 2;
        request.RetryDelaySeconds = 0;
        HttpResponse r = Fetch(std::move(request));
        EXPECT_EQ(r.Result, c.result) << r.Error;
        EXPECT_EQ(r.Attempts, 1) << "a certificate failure is not retried";
        if (c.result == HttpResult::Success) {
            EXPECT_EQ(r.Text(), "secure");
        }
    }
    // Only the accepted case gets as far as sending a request; the others end during the
    // handshake.
    EXPECT_EQ(tls.TotalHits(), 1u);
}

TEST_F(NetTest, RefusedUrlsNeverConnect) {
    // Answers any path, so a request that did go out would be counted by the server.
    Server.Script("*", LoopbackReply::Text(200, "should not be asked"));
    const std::string port = std::to_string(Server.Port());
    HttpRequest injected = HttpRequest::Get(Server.Url("/x"));
    // The line break would end this header and begin another one, so the value must be refused as
    // it stands.
    injected.SetHeader("X-Name", "a\r\nX-Injected: 1");
    HttpRequest plainAway = HttpRequest::Get("http://10.255.255.1:" + port + "/x");
    // Retries are allowed here to show that a refusal uses none: the attempts stay at 0.
    plainAway.Retries = 3;
    const std::vector<std::pair<HttpRequest, std::string>> cases = {
        {HttpRequest::Get("file:///etc/passwd"), "scheme \"file\""},
        {HttpRequest::Get("ftp://127.0.0.1:" + port + "/x"), "scheme \"ftp\""},
        {HttpRequest::Get("gopher://127.0.0.1:" + port + "/x"), "scheme \"gopher\""},
        {HttpRequest::Get("data:text/plain,hello"), "refused"},
        {HttpRequest::Download("file:///etc/hostname", (Data().Path() / "h").string()), "scheme \"file\""},
        {plainAway, "plain http"},
        {injected, "line break"},
    };
    for (const auto& [request, reason] : cases) {
        SCOPED_TRACE(request.Url);
        HttpResponse r = Fetch(request);
        EXPECT_EQ(r.Result, HttpResult::ConnectionError);
        EXPECT_NE(r.Error.find(reason), std::string::npos) << r.Error;
        EXPECT_EQ(r.Attempts, 0);
    }
    EXPECT_EQ(Server.TotalHits(), 0u);
    // A refused download must not create its target either.
    EXPECT_FALSE(std::filesystem::exists(Data().Path() / "h"));
}

TEST_F(NetTest, RedirectsAreCheckedHopByHop) {
    // Builds a chain in which hop1 leads to hop2 and so on up to hop7. Starting at hop2 takes five
    // redirects to arrive and starting at hop1 takes six, which are the two sides of the limit.
    for (int i = 1; i <= 6; ++i) {
        Server.Script("/hop" + std::to_string(i), LoopbackReply::Redirect("/hop" + std::to_string(i + 1)));
    }
    Server.Script("/hop7", LoopbackReply::Text(200, "arrived"));
    Server.Script("/to-ftp", LoopbackReply::Redirect("ftp://127.0.0.1/x"));
    Server.Script("/to-plain-away", LoopbackReply::Redirect("http://10.255.255.1/x"));
    Server.Route("*", "/echo", Echo);
    Server.Script("/see-other", LoopbackReply::Redirect("/echo", 303));
    Server.Script("/temporary", LoopbackReply::Redirect("/echo", 307));

    // A second server has another port and therefore counts as another origin, though the host is
    // the same.
    LoopbackServer other;
    other.Route("*", "/landing", Echo);
    ASSERT_TRUE(other.Start());
    Server.Script("/to-other", LoopbackReply::Redirect(other.Url("/landing")));

    auto cert = SelfSignedCertificate::Create((Data().Path() / "tls").string());
    ASSERT_TRUE(cert.has_value());
    LoopbackServerOptions tlsOptions;
    tlsOptions.CertFile = cert->CertFile;
    tlsOptions.KeyFile = cert->KeyFile;
    LoopbackServer tls(tlsOptions);
    // Sends an https request on to the plain server. Plain http to loopback is otherwise accepted,
    // so it is the step down from https that gets refused.
    tls.Script("/down", LoopbackReply::Redirect(Server.Url("/echo")));
    ASSERT_TRUE(tls.Start());
    CurlHttpClientOptions o;
    o.CaFile = cert->CertFile;
    MakeClient(o);

    struct Case {
        const char* name;
        HttpRequest request;
        HttpResult result;
        std::string textOrError;
    };
    HttpRequest postSeeOther = HttpRequest::PostJson(Server.Url("/see-other"), "{}");
    HttpRequest postTemporary = HttpRequest::PostJson(Server.Url("/temporary"), "{\"keep\":1}");
    // The expected text is looked for in the body on success and in the error otherwise. "GET||"
    // means that the echo saw neither a content type nor a body, so the 303 dropped both.
    const std::vector<Case> cases = {
        {"five hops", HttpRequest::Get(Server.Url("/hop2")), HttpResult::Success, "arrived"},
        {"six hops", HttpRequest::Get(Server.Url("/hop1")), HttpResult::ProtocolError, "more than 5 redirects"},
        {"to another scheme", HttpRequest::Get(Server.Url("/to-ftp")), HttpResult::ProtocolError, "scheme \"ftp\""},
        {"to plain http away from loopback", HttpRequest::Get(Server.Url("/to-plain-away")), HttpResult::ProtocolError,
         "plain http"},
        {"from https to http", HttpRequest::Get(tls.Url("/down")), HttpResult::ProtocolError, "https never"},
        {"303 turns a POST into a GET", postSeeOther, HttpResult::Success, "GET||"},
        {"307 keeps the POST and its body", postTemporary, HttpResult::Success, "POST|application/json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponse r = Fetch(c.request);
        EXPECT_EQ(r.Result, c.result) << r.Error;
        EXPECT_NE((r.Ok() ? r.Text() : r.Error).find(c.textOrError), std::string::npos) << r.Text() << r.Error;
    }
    EXPECT_EQ(Server.HitCount("/hop7"), 1u) << "the six-hop chain stopped before its end";

    // A redirect to another origin drops what carries credentials, and keeps the rest.
    HttpRequest withToken = HttpRequest::Get(Server.Url("/to-other"));
    withToken.SetHeader("X-Authorization-With", "tok-123");
    withToken.SetHeader("X-Trace", "t1");
    HttpResponse moved = Fetch(withToken);
    ASSERT_EQ(moved.Result, HttpResult::Success) << moved.Error;
    // The response names the address it finally came from, not the one asked for.
    EXPECT_EQ(moved.Url, other.Url("/landing"));
    ASSERT_EQ(other.Requests().size(), 1u);
    EXPECT_EQ(other.Requests()[0].Header("X-Authorization-With"), "");
    EXPECT_EQ(other.Requests()[0].Header("X-Trace"), "t1");
    DestroyClient();  // closes its kept-alive connections, so the servers of this test stop at once
}

TEST_F(NetTest, LogLinesNeverShowBodiesHeaderValuesOrQueryValues) {
    // The reply repeats the request's body, so a logged reply would give the password away just as
    // a logged request would.
    Server.Route("*", "/login", Echo);
    HttpRequest request =
        HttpRequest::PostJson(Server.Url("/login?token=q-secret&page=2"), R"({"password":"b-secret"})");
    request.SetHeader("X-Authorization-With", "h-secret");
    HttpResponse r = Fetch(std::move(request));
    ASSERT_TRUE(r.Ok());
    HttpRequest refused = HttpRequest::Get(Server.Url("/login?token=q-secret"));
    // The line break gets the request refused before it connects, which brings the log line for
    // failures into the test too.
    refused.SetHeader("X-Authorization-With", "h-secret\n");
    Fetch(std::move(refused));

    // The names in the query stay and their values are cut, so "token=q-secret&page=2" is logged
    // as "token=&page=".
    EXPECT_TRUE(LogContains("HTTP POST " + Server.Url("/login?token=&page=") + " -> 200 Success"));
    EXPECT_TRUE(LogContains("HTTP GET " + Server.Url("/login?token=") + " -> ConnectionError"));
    // Each confidential value above contains the word "secret", so one search through the log
    // covers them.
    for (const auto& m : Logs()) EXPECT_EQ(m.text.find("secret"), std::string::npos) << m.text;
}

class Owner : public Component {
public:
    std::optional<HttpResponse> Got;
    // Takes the URL by value, because the routine outlives the call that starts it. The client is
    // only referenced and must still be there when the routine runs.
    Routine Fetch(IHttpClient& client, std::string url) {
        // Passing the component as owner ties the answer to it: once the component is gone the
        // routine isn't resumed.
        HttpResponse r = co_await client.SendAsync(HttpRequest::Get(url), this);
        Got = std::move(r);
    }
};

TEST_F(NetTest, CallbacksRunOnTheMainLoopAndAreDroppedWithTheirOwner) {
    LoopbackReply slow = LoopbackReply::Text(200, "later");
    slow.DelaySeconds = 0.2;
    Server.Script("/slow", slow);
    Owner* alive = GameObject::Create("Alive")->AddComponent<Owner>();
    Owner* gone = GameObject::Create("Gone")->AddComponent<Owner>();

    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int aliveRuns = 0, goneRuns = 0, goneProgress = 0;
    HttpRequest forAlive = HttpRequest::Get(Server.Url("/slow"));
    forAlive.Owner = alive;
    Client().Send(std::move(forAlive), [&](HttpResponse) {
        ++aliveRuns;
        ranOn = std::this_thread::get_id();
    });
    HttpRequest forGone = HttpRequest::Get(Server.Url("/slow"));
    forGone.Owner = gone;
    // Progress reports are bound to the owner in the same way as the final callback.
    forGone.OnProgress = [&](int64_t, int64_t) { ++goneProgress; };
    HttpRequestHandle goneHandle = Client().Send(std::move(forGone), [&](HttpResponse) { ++goneRuns; });
    alive->StartCoroutine(alive->Fetch(Client(), Server.Url("/slow")));
    gone->StartCoroutine(gone->Fetch(Client(), Server.Url("/slow")));
    // Runs after both of its requests were sent. The four hits at the end show that its routine
    // had already reached its request by then, and that losing the owner doesn't stop a transfer.
    DestroyImmediate(gone->GetGameObject());

    ASSERT_TRUE(Pump([&] { return aliveRuns == 1 && alive->Got.has_value() && goneHandle.Done(); }));
    // Some more frames, so that a callback wrongly kept for the destroyed owner would still get
    // its chance to run.
    RunFrames(3);
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(alive->Got->Text(), "later");
    EXPECT_EQ(goneRuns, 0);
    EXPECT_EQ(goneProgress, 0);
    EXPECT_EQ(goneHandle.State(), HttpResult::Success) << "the handle still tells how it ended";
    EXPECT_EQ(Server.HitCount("/slow"), 4u);
}

TEST_F(NetTest, CancelStopsRunningAndQueuedRequests) {
    LoopbackReply slow = LoopbackReply::Text(200, Pattern(1000));
    slow.DelaySeconds = 20;
    Server.Script("/slow", slow);
    CurlHttpClientOptions one;
    // With a single slot the second request has to wait in the client while the first one runs.
    one.MaxConcurrent = 1;
    MakeClient(one);
    const auto target = Data().Path() / "cache" / "slow.bin";

    // Starts from a value that no finished request has, so a callback that never ran would show.
    std::vector<HttpResult> ends(2, HttpResult::InProgress);
    HttpRequestHandle running = Client().Send(HttpRequest::Download(Server.Url("/slow"), target.string()),
                                              [&](HttpResponse r) { ends[0] = r.Result; });
    HttpRequestHandle queued =
        Client().Send(HttpRequest::Get(Server.Url("/slow?second")), [&](HttpResponse r) { ends[1] = r.Result; });
    ASSERT_TRUE(Pump([&] { return Server.TotalHits() == 1; }));
    // The temporary file exists even before the delayed reply, so its absence at the end proves
    // that cancelling removed it.
    ASSERT_FALSE(PartFiles(target.parent_path()).empty()) << "the download has begun";
    // The waiting request is cancelled first. In the other order the freed slot could let it
    // start.
    queued.Cancel();
    running.Cancel();
    ASSERT_TRUE(Pump([&] { return running.Done() && queued.Done(); }));
    EXPECT_EQ(ends[0], HttpResult::Cancelled);
    EXPECT_EQ(ends[1], HttpResult::Cancelled);
    EXPECT_EQ(running.State(), HttpResult::Cancelled);
    EXPECT_EQ(Server.TotalHits(), 1u) << "the queued request never went out";
    EXPECT_TRUE(PartFiles(target.parent_path()).empty());
    EXPECT_FALSE(std::filesystem::exists(target));
    running.Cancel();  // after the end: nothing happens
}

// Reads the thread count that Linux reports for this process. "Threads:" is 8 characters long and
// stoi skips the tab after it, so "Threads:\t12" gives 12. Without such a line the result is -1.
int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    }
    return -1;
}

TEST_F(NetTest, DestroyingTheClientMidFlightRunsNoCallbackAndLeavesNoThreadOrFile) {
    LoopbackReply slow = LoopbackReply::Text(200, "late");
    slow.DelaySeconds = 20;
    Server.Script("/slow", slow);
    // The fixture's client goes before the count is taken, so that the threads of the one made
    // next stand out against it.
    DestroyClient();
    const int threadsBefore = ThreadCount();
    MakeClient();
    const auto folder = Data().Path() / "cache";
    int callbacks = 0;
    for (int i = 0; i < 5; ++i) {
        Client().Send(HttpRequest::Get(Server.Url("/slow")), [&](HttpResponse) { ++callbacks; });
    }
    Client().Send(HttpRequest::Download(Server.Url("/slow"), (folder / "f.bin").string()),
                  [&](HttpResponse) { ++callbacks; });
    // Waits until the five requests and the download are in the server, so the client is destroyed
    // with transfers really under way.
    ASSERT_TRUE(Pump([&] { return Server.TotalHits() == 6; }));
    // An end already queued on the main loop when the client goes is dropped too.
    Client().Send(HttpRequest::Get("ftp://127.0.0.1/y"), [&](HttpResponse) { ++callbacks; });
    // The refused request never connects, so its end is queued at once, while the slow replies are
    // still far off. Exactly one entry is therefore pending.
    ASSERT_EQ(Rt().GetMainLoop().PendingCount(), 1u);
    DestroyClient();
    // Steps frames after the client is gone, so that any callback left on the main loop would run
    // and be counted.
    RunFrames(5);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(PartFiles(folder).empty());
    // A thread the transfer library started for a request may still be on its way out; none may stay. (One of the
    // first client's may still have been leaving when the count was taken, so fewer than before is no leak.)
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ThreadCount() > threadsBefore && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LE(ThreadCount(), threadsBefore);
}

}  // namespace
