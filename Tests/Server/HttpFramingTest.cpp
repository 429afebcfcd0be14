// Raw requests over a socket against both roles on one port: what the HTTP layer refuses, and how.
#include "Engine/Core/Log.h"
#include "Tests/Server/ServerFixture.h"

#include <filesystem>
#include <fstream>

namespace Lumora::Testing {
namespace {

namespace fs = std::filesystem;

// Sends hand-written bytes to a running server and checks the replies as plain text, since many of
// these requests break the rules an ordinary HTTP client keeps. The fixture lays down one small
// file and starts the server on it, so a request can aim at the content tree or at the API under
// "/app". Each refusal is checked for its status line, for being the only reply and, under "/app",
// for the code in its JSON envelope. Counting moves on by one character after a match, so
// overlapping matches count too.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The envelope's code in the body of a raw reply, or -9999 when the body is not one.
int EnvelopeCode(const std::string& reply) {
    size_t body = reply.find("\r\n\r\n");
    if (body == std::string::npos) return -9999;
    // With exceptions switched off, a body that is not JSON gives a discarded value, which is no
    // object and so ends in -9999 instead of a throw.
    nlohmann::json json = nlohmann::json::parse(reply.substr(body + 4), nullptr, false);
    return json.is_object() && json.contains("code") && json["code"].is_number_integer() ? json["code"].get<int>()
                                                                                         : -9999;
}

class HttpFramingTest : public LoopbackServerTest {
protected:
    void SetUp() override {
        LoopbackServerTest::SetUp();
        fs::create_directories(_dir.Path() / "content/Lumora");
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the server starts. Finding "file-a" in a reply shows that the file was served.
        std::ofstream(_dir.Path() / "content/Lumora/a.txt", std::ios::binary) << "file-a";
        _settings.ContentDir = (_dir.Path() / "content").string();
        StartServer();
    }
};

TEST_F(HttpFramingTest, MalformedRequestsGetOneRefusalAndAnEnvelopeUnderApp) {
    // Request line only: each case adds its own headers and the blank line, so that it controls
    // every byte of the framing.
    const std::string file = "GET /Lumora/a.txt HTTP/1.1\r\n";
    const std::string api = "POST /app/send_code HTTP/1.1\r\n";
    const std::string body = R"({"phone":"13900000300","type":"1"})";
    const std::string sized = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    struct Case {
        const char* Name;
        std::string Request;
        const char* Status;
        // The envelope code under "/app"; 0 for a plain-text refusal.
        int Code;
    };
    // Status and Code are separate because they can differ: a head past the limit gets 431 with
    // envelope code 400. The NUL is built as a std::string because a literal would end at it, and
    // "\x01" is split from "b" because the escape would take in the b as a further hex digit.
    const Case cases[] = {
        {"bare LF inside a header value", file + "Host: x\r\nX-A: a\nGET /Lumora/a.txt HTTP/1.1\r\n\r\n", "400", 0},
        {"bare LF ending a header", file + "Host: x\nX-A: a\r\n\r\n", "400", 0},
        {"bare CR inside a header value", file + "Host: x\r\nX-A: a\rb\r\n\r\n", "400", 0},
        {"NUL inside a header value", file + "Host: x\r\nX-A: a" + std::string(1, '\0') + "b\r\n\r\n", "400", 0},
        {"a control byte inside a header value",
         file + "Host: x\r\nX-A: a\x01"
                "b\r\n\r\n",
         "400", 0},
        {"HTTP/1.1 without Host", file + "X-A: a\r\n\r\n", "400", 0},
        {"two Host headers", file + "Host: x\r\nHost: y\r\n\r\n", "400", 0},
        {"folded header line", file + "Host: x\r\nX-A: a\r\n\tb\r\n\r\n", "400", 0},
        {"missing Host under /app", api + sized + "\r\n" + body, "400", 400},
        {"bare LF under /app", api + "Host: x\r\nX-A: a\n" + sized + "\r\n" + body, "400", 400},
        {"length and chunked under /app", api + "Host: x\r\n" + sized + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         "400", 400},
        {"a list as length under /app", api + "Host: x\r\nContent-Length: 2, 2\r\n\r\n{}", "400", 400},
        {"a length that is no number under /app", api + "Host: x\r\nContent-Length: abc\r\n\r\n{}", "400", 400},
        {"another coding than chunked under /app",
         api + "Host: x\r\nTransfer-Encoding: gzip, chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", "400", 400},
        {"a bad chunk under /app", api + "Host: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n", "400",
         400},
        {"a head past the limit under /app", api + "Host: x\r\nX-Big: " + std::string(9000, 'a') + "\r\n\r\n", "431",
         400},
        {"a body past the limit under /app",
         api + "Host: x\r\nContent-Length: 100000\r\n\r\n" + std::string(100000, '1'), "413", 413},
        {"a bad escape under /app", "POST /app/%zz HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}", "400", 0},
    };
    for (const Case& c : cases) {
        std::string reply = RawExchange(_server->Port(), c.Request, false);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(reply.rfind(std::string("HTTP/1.1 ") + c.Status, 0), 0u) << c.Name << " -> " << reply.substr(0, 80);
        // A second status line would mean that bytes behind the fault were read as another
        // request, such as the GET line inside the header value of the first case.
        EXPECT_EQ(Count(reply, "HTTP/1.1 "), 1u) << c.Name << " -> " << reply;
        EXPECT_NE(reply.find("Connection: close"), std::string::npos) << c.Name;
        EXPECT_EQ(reply.find("file-a"), std::string::npos) << c.Name;
        if (c.Code) {
            EXPECT_EQ(EnvelopeCode(reply), c.Code) << c.Name << " -> " << reply;
        }
    }

    // HTTP/1.0 needs no Host, and a client that half-closes after its request still gets the answer.
    std::string old = RawExchange(_server->Port(), "GET /Lumora/a.txt HTTP/1.0\r\n\r\n", true);
    EXPECT_EQ(old.rfind("HTTP/1.1 200", 0), 0u) << old;
    EXPECT_NE(old.find("file-a"), std::string::npos);
    std::string halfClosed = RawExchange(_server->Port(), api + "Host: x\r\n" + sized + "\r\n" + body, true);
    EXPECT_EQ(halfClosed.rfind("HTTP/1.1 200", 0), 0u) << halfClosed;
    // Any envelope will do here; the point is that the body was read and answered although the
    // client had closed its sending side.
    EXPECT_NE(EnvelopeCode(halfClosed), -9999) << halfClosed;
}

// The answer to an oversized body must reach a client that goes on sending it: closing on unread bytes would make
// the kernel reset the connection and drop the answer on the way.
TEST_F(HttpFramingTest, AnOversizedBodyIsAnsweredWith413EveryTime) {
    // The declared length matches the 300000 bytes sent, so the size is the only thing wrong with
    // the request.
    const std::string request =
        "POST /app/send_code HTTP/1.1\r\nHost: x\r\nContent-Length: 300000\r\n\r\n" + std::string(300000, '1');
    // Whether a reset overtakes the answer depends on timing, so a single good reply would prove
    // little.
    for (int i = 0; i < 20; ++i) {
        std::string reply = RawExchange(_server->Port(), request, false);
        ASSERT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << "try " << i << " -> " << reply.substr(0, 80);
        EXPECT_EQ(EnvelopeCode(reply), 413);
    }
}

}  // namespace
}  // namespace Lumora::Testing
