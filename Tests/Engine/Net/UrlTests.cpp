#include "Engine/Net/HttpRequest.h"
#include "Engine/Net/Url.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

TEST(UrlTest, EscapeFormTable) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", ""},
        {"a b", "a+b"},
        {"中", "%e4%b8%ad"},
        {"&", "%26"},
        {"~", "~"},
        {"AZaz09-_.()*", "AZaz09-_.()*"},
        {"=?/%+#\"'", "%3d%3f%2f%25%2b%23%22%27"},
        {"@;:<>\\!$,{}|^[]`", "%40%3b%3a%3c%3e%5c%21%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"\n\t\x7f", "%0a%09%7f"},
        {std::string("a\0b", 3), "a%00b"},
        {"眼 1", "%e7%9c%bc+1"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeForm(c.in), c.out) << c.in;
    EXPECT_EQ(EncodeForm({{"name", "小 明"}, {"a&b", "1=2"}}), "name=%e5%b0%8f+%e6%98%8e&a%26b=1%3d2");
}

TEST(UrlTest, ParseUrlReadsWhatIsConnectedTo) {
    struct Case {
        std::string url;
        bool ok;
        std::string scheme, host;
        int port;
        std::string path, query;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/a/b?x=1&y=2", true, "http", "127.0.0.1", 8080, "/a/b", "x=1&y=2"},
        {"HTTPS://Example.COM", true, "https", "example.com", 443, "/", ""},
        {"http://[::1]:9/p", true, "http", "::1", 9, "/p", ""},
        {"http://user:pw@localhost/x", true, "http", "localhost", 80, "/x", ""},
        // The host is what follows the last "@" of the authority, not what a careless split would give.
        {"http://127.0.0.1@evil.test/", true, "http", "evil.test", 80, "/", ""},
        // Other spellings of an address are read the way the connection will read them.
        {"http://0x7f.1/", true, "http", "127.0.0.1", 80, "/", ""},
        {"http://%31%32%37.0.0.1/", true, "http", "127.0.0.1", 80, "/", ""},
        {"ftp://127.0.0.1/f", true, "ftp", "127.0.0.1", 21, "/f", ""},
        {"file:///etc/passwd", true, "file", "", 0, "/etc/passwd", ""},
        {"http://[::ffff:127.0.0.1]:8470/", true, "http", "::ffff:127.0.0.1", 8470, "/", ""},
        {"https://u%40x:p@[::1]/a?b", true, "https", "::1", 443, "/a", "b"},
        {"not a url", false, "", "", 0, "", ""},
        // Malformed: what a hand-written split would let through, the transfer layer refuses.
        {"http://[::1/x", false, "", "", 0, "", ""},
        {"http://[zz::1]/", false, "", "", 0, "", ""},
        {"https://example.test:99999/", false, "", "", 0, "", ""},
        {"http://example.test:8a/", false, "", "", 0, "", ""},
        {"https:///app", false, "", "", 0, "", ""},
        {"http:/example.test/a", false, "", "", 0, "", ""},
        {"ftp:///f", false, "", "", 0, "", ""},
        {"http://", false, "", "", 0, "", ""},
        {"http://a b/", false, "", "", 0, "", ""},
        {std::string("http://127.0.0.1\0.evil.test/", 28), false, "", "", 0, "", ""},
        {"127.0.0.1:8470", false, "", "", 0, "", ""},
        {"/relative/path", false, "", "", 0, "", ""},
        {"", false, "", "", 0, "", ""},
    };
    for (const auto& c : cases) {
        auto p = ParseUrl(c.url);
        ASSERT_EQ(p.has_value(), c.ok) << c.url;
        if (!p) continue;
        EXPECT_EQ(p->Scheme, c.scheme) << c.url;
        EXPECT_EQ(p->Host, c.host) << c.url;
        if (c.scheme != "file") {
            EXPECT_EQ(p->Port, c.port) << c.url;
        }
        EXPECT_EQ(p->Path, c.path) << c.url;
        EXPECT_EQ(p->Query, c.query) << c.url;
    }
}

TEST(UrlTest, LoopbackHostsAreLiteralAddressesOrLocalhost) {
    for (const char* h : {"127.0.0.1", "127.255.0.9", "::1", "[::1]", "localhost", "LOCALHOST", "localhost.",
                          "::ffff:127.0.0.1", "0:0:0:0:0:0:0:1", "::ffff:7f00:1", "[::ffff:127.0.0.1]"}) {
        EXPECT_TRUE(IsLoopbackHost(h)) << h;
    }
    for (const char* h : {"128.0.0.1", "10.0.0.1", "127.0.0.1.evil.test", "localhost.evil.test", "evil-localhost",
                          "::2", "", "0.0.0.0", "::ffff:128.0.0.1", "::", "[::1", "127.1"}) {
        EXPECT_FALSE(IsLoopbackHost(h)) << h;
    }
}

// The check is made on the host the parser reads, which is the host that gets connected to.
TEST(UrlTest, LoopbackIsJudgedOnTheParsedHost) {
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8470/app", true},
        {"http://[::1]:8470/", true},
        {"http://[::ffff:127.0.0.1]/", true},
        {"http://LocalHost/", true},
        {"http://0x7f.1/", true},
        {"http://evil.test@127.0.0.1/", true},
        {"http://127.0.0.1@evil.test/", false},
        {"http://user:127.0.0.1@evil.test/", false},
        {"http://127.0.0.1.evil.test/", false},
        {"http://[::2]/", false},
        {"http://192.168.1.5:8470/", false},
        {"http://localhost.evil.test/", false},
    };
    for (const auto& c : cases) {
        auto parsed = ParseUrl(c.url);
        ASSERT_TRUE(parsed.has_value()) << c.url;
        EXPECT_EQ(IsLoopbackHost(parsed->Host), c.loopback) << c.url << " read as " << parsed->Host;
    }
}

TEST(UrlTest, LastSegmentAndLogForm) {
    EXPECT_EQ(LastPathSegment("http://h/a/b.png?v=2"), "b.png?v=2");
    EXPECT_EQ(LastPathSegment("http://h/a/"), "");
    EXPECT_EQ(LastPathSegment("name.txt"), "name.txt");

    EXPECT_EQ(UrlForLog("https://u:secret@h.test:8443/p/q?token=abc&page=2&flag#frag"),
              "https://h.test:8443/p/q?token=&page=&flag");
    EXPECT_EQ(UrlForLog("http://127.0.0.1/x"), "http://127.0.0.1/x");
}

TEST(UrlTest, RefusalAllowsOnlyHttpAndHttpsAndPlainHttpOnlyToLoopback) {
    struct Case {
        std::string url;
        bool allowPlain;
        bool refused;
    };
    const Case cases[] = {
        {"https://example.test/a", false, false}, {"http://127.0.0.1:1/a", false, false},
        {"http://localhost/a", false, false},     {"http://[::1]/a", false, false},
        {"http://example.test/a", false, true},   {"http://example.test/pkg.bin", true, false},
        {"file:///etc/passwd", false, true},      {"ftp://127.0.0.1/f", false, true},
        {"gopher://127.0.0.1/", false, true},     {"data:text/plain,hi", false, true},
        {"javascript:alert(1)", false, true},     {"http://:80/", false, true},
    };
    for (const auto& c : cases) {
        HttpRequest r = HttpRequest::Get(c.url);
        r.AllowPlainHttp = c.allowPlain;
        EXPECT_EQ(!r.Refusal().empty(), c.refused) << c.url << ": " << r.Refusal();
    }
    HttpRequest injected = HttpRequest::Get("http://127.0.0.1/");
    injected.SetHeader("X-Token", "abc\r\nX-Evil: 1");
    EXPECT_NE(injected.Refusal().find("line break"), std::string::npos);
    EXPECT_EQ(injected.Refusal().find("abc"), std::string::npos) << "a header value never goes into a message";
}

}  // namespace
