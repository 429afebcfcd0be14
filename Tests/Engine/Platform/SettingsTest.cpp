/*
 * Checks how settings are put together and judged: built-in defaults, then a JSON file that may
 * hold extra names, then environment variables on top. A bad source does not stop loading; the
 * value from the layer below stays and an error is logged. Validate then works on the finished
 * struct and returns one message per problem, an empty list meaning that it passed. Fields can be
 * edited directly between these steps, so Get and Validate must read the current fields rather
 * than the loaded text.
 */
#include "Engine/Platform/Settings.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

using Engine::LogType;
using Engine::Settings;
using Lumora::Testing::LogCapture;
using Lumora::Testing::TempDir;

namespace {

const std::string kSecret = "a1bffb08c0beebc8e35418727932fc267e3d62d26239496ddbe7a2b8670d8ac0";

std::string WriteFile(const TempDir& dir, const std::string& text) {
    std::string path = dir.Str() + "/settings.json";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its path is returned. The name is fixed, so a second call with the same
    // directory replaces the first file.
    std::ofstream(path) << text;
    return path;
}

TEST(Settings, DefaultsPointAtTheLocalServersAndPassValidation) {
    Settings s = Settings::Defaults();
    EXPECT_EQ(s.BackendBase, "http://127.0.0.1:8470");
    EXPECT_EQ(s.ContentBase, "http://127.0.0.1:8470");
    EXPECT_EQ(s.ContentFallbackBase, "http://127.0.0.1:8470");
    EXPECT_EQ(s.StatisticsEndpoint, "http://127.0.0.1:8470/logstores/varnel/track?APIVersion=0.6.0&");
    EXPECT_EQ(s.ServiceUrl, "http://127.0.0.1:8470/service");
    EXPECT_TRUE(s.WebPageLinks.empty());
    EXPECT_EQ(s.PackagePublicKey, "");
    EXPECT_EQ(s.CaFile, "");
    EXPECT_EQ(s.DataFolder, "");
    EXPECT_EQ(s.LogLevel, "info");
    EXPECT_EQ(s.ProtectedStorageKey, "");
    EXPECT_EQ(s.ForceReachability, "");
    EXPECT_EQ(s.AppVersion, "1.0.0");
    // The defaults use plain http and pass because their host is a loopback address; the table
    // test below relies on this list being empty.
    EXPECT_EQ(s.Validate(), std::vector<std::string>{});

    TempDir dir;
    Settings missing = Settings::Load(dir.Str() + "/nope.json");
    EXPECT_EQ(missing.BackendBase, s.BackendBase);
    EXPECT_EQ(missing.Get("anything", "def"), "def");
}

TEST(Settings, ReadsEveryFieldAndExtrasFromTheFile) {
    TempDir dir;
    // The raw string is closed and reopened around kSecret. Each value that has a field differs
    // from its default, so a field that Load skipped would be caught.
    std::string path = WriteFile(dir, R"({
        // comments are allowed
        "backendBase": "https://api.example.com/app",
        "contentBase": "https://cdn.example.com",
        "contentFallbackBase": "http://mirror.example.com",
        "statisticsEndpoint": "https://log.example.com/track?x=1&",
        "serviceUrl": "https://chat.example.com/",
        "webPageLinks": {"privacy": "https://example.com/privacy", "协议": "https://example.com/terms"},
        "packagePublicKey": "00ff",
        "caFile": "/etc/ssl/custom.pem",
        "dataFolder": "/var/lib/lumora",
        "logLevel": "warning",
        "protectedStorageKey": ")" + kSecret +
                                          R"(",
        "forceReachability": "lan",
        "appVersion": "2.1.0",
        "retries": 3,
        "featureFlag": true,
        "nested": {"a": [1, 2]},
        "label": "弱视"
    })");
    Settings s = Settings::Load(path);
    EXPECT_EQ(s.BackendBase, "https://api.example.com/app");
    EXPECT_EQ(s.ContentBase, "https://cdn.example.com");
    EXPECT_EQ(s.ContentFallbackBase, "http://mirror.example.com");
    EXPECT_EQ(s.StatisticsEndpoint, "https://log.example.com/track?x=1&");
    EXPECT_EQ(s.ServiceUrl, "https://chat.example.com/");
    EXPECT_EQ(s.WebPageLinks, (std::map<std::string, std::string>{{"privacy", "https://example.com/privacy"},
                                                                  {"协议", "https://example.com/terms"}}));
    EXPECT_EQ(s.PackagePublicKey, "00ff");
    EXPECT_EQ(s.CaFile, "/etc/ssl/custom.pem");
    EXPECT_EQ(s.DataFolder, "/var/lib/lumora");
    EXPECT_EQ(s.LogLevel, "warning");
    EXPECT_EQ(s.ProtectedStorageKey, kSecret);
    EXPECT_EQ(s.ForceReachability, "lan");
    EXPECT_EQ(s.AppVersion, "2.1.0");

    // Names without a field of their own are kept as text: a string as it is, other values as
    // compact JSON, so {"a": [1, 2]} comes back without its spaces.
    EXPECT_EQ(s.Get("retries", ""), "3");
    EXPECT_EQ(s.Get("featureFlag", ""), "true");
    EXPECT_EQ(s.Get("nested", ""), "{\"a\":[1,2]}");
    EXPECT_EQ(s.Get("label", ""), "弱视");
    EXPECT_EQ(s.Get("absent", "fallback"), "fallback");
    EXPECT_EQ(s.Get("backendBase", ""), "https://api.example.com/app");
    // Changing the field changes what Get returns, so Get has to look at the struct for known
    // names and not at a copy made by Load.
    s.BackendBase = "https://changed.example.com";
    EXPECT_EQ(s.Get("backendBase", ""), "https://changed.example.com");
}

TEST(Settings, MalformedOrMistypedFilesFallBackAndLogWithoutSecrets) {
    TempDir dir;
    {
        // The doubled comma makes the JSON invalid after backendBase. The whole file is dropped,
        // so not even that well-formed value is used.
        std::string path = WriteFile(dir, "{\"backendBase\": \"https://x.example.com\",, }");
        LogCapture log;
        Settings s = Settings::Load(path);
        EXPECT_EQ(s.BackendBase, "http://127.0.0.1:8470");
        EXPECT_TRUE(log.Contains(LogType::Error, path));
        EXPECT_TRUE(log.Contains(LogType::Error, "parse error"));
    }
    {
        // This parses, but the top level is an array and not an object, so the defaults stay and
        // the path is logged as an error.
        std::string path = WriteFile(dir, "[1, 2]");
        LogCapture log;
        EXPECT_EQ(Settings::Load(path).BackendBase, "http://127.0.0.1:8470");
        EXPECT_TRUE(log.Contains(LogType::Error, path));
    }
    {
        // Here the file is valid JSON and is judged field by field: contentBase is still taken,
        // while the three mistyped names keep their defaults and are each logged.
        std::string path = WriteFile(dir, R"({"backendBase": 5, "contentBase": "https://c.example.com",
            "protectedStorageKey": [")" + kSecret +
                                              R"("], "webPageLinks": {"a": 1}})");
        LogCapture log;
        Settings s = Settings::Load(path);
        EXPECT_EQ(s.BackendBase, "http://127.0.0.1:8470");
        EXPECT_EQ(s.ContentBase, "https://c.example.com");
        EXPECT_EQ(s.ProtectedStorageKey, "");
        EXPECT_TRUE(s.WebPageLinks.empty());
        EXPECT_TRUE(log.Contains(LogType::Error, "backendBase"));
        EXPECT_TRUE(log.Contains(LogType::Error, "protectedStorageKey"));
        EXPECT_TRUE(log.Contains(LogType::Error, "webPageLinks"));
        // The secret sits inside the rejected array, so an error that quoted the offending value
        // would print it.
        EXPECT_FALSE(log.AnyContains(kSecret.substr(0, 16)));
    }
}

TEST(Settings, EnvironmentOverridesFileValues) {
    TempDir dir;
    Settings s = Settings::Load(WriteFile(dir, R"({"backendBase": "https://file.example.com",
        "caFile": "/from/file", "logLevel": "error"})"));
    // An empty variable counts as set: LUMORA_CA_FILE clears the /from/file read earlier.
    // LUMORA_LOG_LEVEL is absent, so "error" from the file stays, and contentBase, given in
    // neither place, stays at its default.
    const std::map<std::string, std::string> env = {
        {"LUMORA_BACKEND_BASE", "https://env.example.com"},
        {"LUMORA_CONTENT_FALLBACK_BASE", "http://fallback.example.com"},
        {"LUMORA_STATISTICS_ENDPOINT", "https://log.example.com/?"},
        {"LUMORA_DATA_FOLDER", "/env/data"},
        {"LUMORA_CA_FILE", ""},
        {"LUMORA_PROTECTED_STORAGE_KEY", kSecret},
        {"LUMORA_FORCE_REACHABILITY", "none"},
        {"LUMORA_APP_VERSION", "9.9.9"},
        {"LUMORA_WEB_PAGE_LINKS", R"({"help": "https://example.com/help"})"},
    };
    // The lookup returns nullopt for an unset name, which is how ApplyEnvironment tells it from
    // one set to an empty string.
    s.ApplyEnvironment([&](const std::string& name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    });
    EXPECT_EQ(s.BackendBase, "https://env.example.com");
    EXPECT_EQ(s.ContentFallbackBase, "http://fallback.example.com");
    EXPECT_EQ(s.StatisticsEndpoint, "https://log.example.com/?");
    EXPECT_EQ(s.DataFolder, "/env/data");
    EXPECT_EQ(s.CaFile, "");
    EXPECT_EQ(s.LogLevel, "error");
    EXPECT_EQ(s.ContentBase, "http://127.0.0.1:8470");
    EXPECT_EQ(s.ProtectedStorageKey, kSecret);
    EXPECT_EQ(s.ForceReachability, "none");
    EXPECT_EQ(s.AppVersion, "9.9.9");
    EXPECT_EQ(s.WebPageLinks, (std::map<std::string, std::string>{{"help", "https://example.com/help"}}));

    // The process environment is what the no-argument form reads.
    setenv("LUMORA_CONTENT_BASE", "https://content.example.com", 1);
    setenv("LUMORA_WEB_PAGE_LINKS", "not json", 1);
    LogCapture log;
    s.ApplyEnvironment();
    // Both variables are removed at once, since the process environment is shared with tests that
    // run later.
    unsetenv("LUMORA_CONTENT_BASE");
    unsetenv("LUMORA_WEB_PAGE_LINKS");
    EXPECT_EQ(s.ContentBase, "https://content.example.com");
    // The text is not JSON, so the one link from the first ApplyEnvironment call is kept and the
    // error names the variable.
    EXPECT_EQ(s.WebPageLinks.size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "LUMORA_WEB_PAGE_LINKS"));
}

TEST(Settings, EnvironmentNames) {
    // A prefix is added, an underscore goes before each capital and the letters are put in upper
    // case: contentFallbackBase becomes CONTENT_FALLBACK_BASE behind LUMORA_.
    EXPECT_EQ(Settings::EnvironmentName("backendBase"), "LUMORA_BACKEND_BASE");
    EXPECT_EQ(Settings::EnvironmentName("contentFallbackBase"), "LUMORA_CONTENT_FALLBACK_BASE");
    EXPECT_EQ(Settings::EnvironmentName("caFile"), "LUMORA_CA_FILE");
    EXPECT_EQ(Settings::EnvironmentName("logLevel"), "LUMORA_LOG_LEVEL");
}

TEST(Settings, ValidateNamesEachProblem) {
    struct Case {
        const char* what;
        std::function<void(Settings&)> edit;
        std::vector<std::string> expected;  // substrings, one per expected message
    };
    // Apart from ContentFallbackBase, the checked base URLs may use plain http for a loopback host
    // only, whether written as localhost in capitals, as IPv4, as IPv6 or as IPv4 mapped into
    // IPv6. The host has to come from parsing the URL, not from a text prefix: in the userinfo
    // case the loopback address stands before the @ and is not the host. ContentFallbackBase may
    // use plain http to other hosts but still needs http or https. Port 99999 fails because ports
    // end at 65535.
    const std::vector<Case> cases = {
        {"https anywhere", [](Settings& s) { s.BackendBase = "https://api.example.com:8443/app"; }, {}},
        {"http to localhost", [](Settings& s) { s.BackendBase = "http://LOCALHOST:8470"; }, {}},
        {"http to 127.8.9.10", [](Settings& s) { s.ContentBase = "http://127.8.9.10/"; }, {}},
        {"http to ::1", [](Settings& s) { s.StatisticsEndpoint = "http://[::1]:8470/track?"; }, {}},
        {"http to mapped loopback", [](Settings& s) { s.BackendBase = "http://[::ffff:127.0.0.1]/"; }, {}},
        {"fallback plain http anywhere", [](Settings& s) { s.ContentFallbackBase = "http://mirror.example.com"; }, {}},
        {"http to a remote host",
         [](Settings& s) { s.BackendBase = "http://api.example.com"; },
         {"backendBase uses plain http to api.example.com"}},
        {"http to a LAN address",
         [](Settings& s) { s.ContentBase = "http://192.168.1.5:8470"; },
         {"contentBase uses plain http"}},
        {"loopback-looking host name",
         [](Settings& s) { s.StatisticsEndpoint = "http://127.0.0.1.evil.com/"; },
         {"statisticsEndpoint uses plain http"}},
        {"userinfo hides the host",
         [](Settings& s) { s.BackendBase = "http://127.0.0.1@evil.com/"; },
         {"backendBase uses plain http to evil.com"}},
        {"localhost subdomain",
         [](Settings& s) { s.BackendBase = "http://localhost.evil.com"; },
         {"backendBase uses plain http"}},
        {"other scheme", [](Settings& s) { s.BackendBase = "ftp://127.0.0.1"; }, {"backendBase must be an http"}},
        {"not a url", [](Settings& s) { s.ContentBase = "127.0.0.1:8470"; }, {"contentBase must be an http"}},
        {"empty", [](Settings& s) { s.StatisticsEndpoint = ""; }, {"statisticsEndpoint must be an http"}},
        {"fallback other scheme",
         [](Settings& s) { s.ContentFallbackBase = "file:///srv"; },
         {"contentFallbackBase must be an http"}},
        {"bad port", [](Settings& s) { s.BackendBase = "https://example.com:99999"; }, {"backendBase must be"}},
        {"no host", [](Settings& s) { s.BackendBase = "https:///app"; }, {"backendBase must be"}},
        {"two problems",
         [](Settings& s) {
             // Two faulty fields give two messages, which must come in the order of the expected
             // list: backendBase first, then contentBase.
             s.BackendBase = "http://example.com";
             s.ContentBase = "gopher://x";
         },
         {"backendBase", "contentBase"}},
        {"service link scheme", [](Settings& s) { s.ServiceUrl = "javascript:alert(1)"; }, {"serviceUrl"}},
        {"web link scheme", [](Settings& s) { s.WebPageLinks["help"] = "file:///etc"; }, {"webPageLinks.help"}},
        {"message scheme that loads pages",
         [](Settings& s) { s.WebViewMessageScheme = "HTTPS"; },
         {"webViewMessageScheme"}},
        {"message scheme with a separator",
         [](Settings& s) { s.WebViewMessageScheme = "lumora://x"; },
         {"webViewMessageScheme"}},
        {"no message scheme", [](Settings& s) { s.WebViewMessageScheme = ""; }, {"webViewMessageScheme"}},
        {"storage key length",
         [](Settings& s) { s.ProtectedStorageKey = kSecret.substr(1); },
         {"protectedStorageKey must be 64 hex"}},
        {"storage key hex",
         [](Settings& s) { s.ProtectedStorageKey = "g" + kSecret.substr(1); },
         {"protectedStorageKey must be 64 hex"}},
        {"package key", [](Settings& s) { s.PackagePublicKey = "abc"; }, {"packagePublicKey"}},
        {"log level", [](Settings& s) { s.LogLevel = "verbose"; }, {"logLevel"}},
        {"reachability", [](Settings& s) { s.ForceReachability = "wifi"; }, {"forceReachability"}},
        {"ca file", [](Settings& s) { s.CaFile = "/no/such/ca.pem"; }, {"caFile"}},
    };
    for (const Case& c : cases) {
        // Each case starts from defaults that pass, so the messages can come only from its edit.
        Settings s = Settings::Defaults();
        c.edit(s);
        std::vector<std::string> problems = s.Validate();
        // A wrong count ends the test here, because the loop below uses the index of a problem to
        // read c.expected.
        ASSERT_EQ(problems.size(), c.expected.size()) << c.what << ": " << ::testing::PrintToString(problems);
        for (size_t i = 0; i < problems.size(); ++i) {
            EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << c.what << ": " << problems[i];
            // Both malformed storage keys in the table still contain these characters: one drops
            // the first character of kSecret and the other replaces it, so a message that quoted
            // the key would be caught.
            EXPECT_EQ(problems[i].find(kSecret.substr(2, 16)), std::string::npos) << c.what;
        }
    }
}

}  // namespace
