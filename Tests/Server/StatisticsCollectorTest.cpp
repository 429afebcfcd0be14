// The statistics log endpoint of the backend role: error reports appended as JSON lines to a private, size-capped
// file in the data folder, the report's own keys only.
#include "Server/Http/HttpRequest.h"
#include "Server/Http/HttpResponse.h"
#include "Server/Statistics/StatisticsCollector.h"
#include "Tests/Server/ServerFixture.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Lumora::Testing {
namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    // With exceptions off, a line that is not JSON becomes a discarded value instead of throwing,
    // and still counts as a line.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

class StatisticsTest : public LoopbackServerTest {
protected:
    void SetUp() override {
        LoopbackServerTest::SetUp();
        // The base SetUp starts no server; this one can do so at once because its tests keep the
        // default settings.
        StartServer();
    }
    fs::path File() const { return fs::path(_settings.DataDir) / "statistics.jsonl"; }
    int Get(const std::string& target) {
        httplib::Client client("127.0.0.1", _server->Port());
        auto reply = client.Get(target);
        // No HTTP status is -1, so a request without a reply fails every comparison.
        return reply ? reply->status : -1;
    }
};

TEST_F(StatisticsTest, AReportIsAppendedAsOneJsonLineOfItsOwnKeysInAPrivateFile) {
    const std::string report =
        "/logstores/varnel/track?APIVersion=0.6.0&Phone=13800000001&SceneName=HomePage"
        "&Message=%E5%9C%BA%E6%99%AF%E5%8A%A0%E8%BD%BD%E5%A4%B1%E8%B4%A5%20at%20start&StackTrace=a%0Ab&VersionOS=1.0.0"
        "&Token=tok-secret-42";
    ASSERT_EQ(Get(report), 200);
    // Any prefix before the track path, as the log service's own address has one.
    ASSERT_EQ(Get("/lumora-log/logstores/varnel/track?APIVersion=0.6.0&Phone=&SceneName=Login&Message=x"), 200);

    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json& first = lines[0];
    EXPECT_EQ(first["APIVersion"], "0.6.0");
    EXPECT_EQ(first["Phone"], "13800000001");
    EXPECT_EQ(first["SceneName"], "HomePage");
    EXPECT_EQ(first["Message"], "场景加载失败 at start");
    // The %0A in the query is a real newline in the value. JSON escapes it, so the report still
    // takes one line of the file.
    EXPECT_EQ(first["StackTrace"], "a\nb");
    EXPECT_EQ(first["VersionOS"], "1.0.0");
    EXPECT_TRUE(first["Time"].is_number_integer());
    EXPECT_FALSE(first.contains("Token"));
    EXPECT_EQ(lines[1]["SceneName"], "Login");
    // The raw text is searched as well, since the key check above would miss the token inside
    // another value.
    std::stringstream raw;
    raw << std::ifstream(File()).rdbuf();
    EXPECT_EQ(raw.str().find("tok-secret-42"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(StatisticsTest, OtherMethodsAndUnreadableQueriesStoreNothing) {
    httplib::Client client("127.0.0.1", _server->Port());
    auto post = client.Post("/logstores/varnel/track?Message=x", "", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    EXPECT_EQ(Get("/logstores/varnel/track?Message=%ZZ"), 400);
    // %00 is a well-formed escape, unlike %ZZ, but the NUL byte it stands for is refused too.
    EXPECT_EQ(Get("/logstores/varnel/track?Message=a%00b"), 400);
    // The file already exists before any report is stored; file_size would throw if it did not.
    EXPECT_EQ(fs::file_size(File()), 0u);
    // Elsewhere the backend's own answers stand: the collector takes its path only.
    EXPECT_EQ(Get("/logstores/varnel/other?Message=x"), 404);
}

TEST(StatisticsCollector, TheFileStaysUnderItsCapWithOneOlderFileAndLongValuesAreCut) {
    TempDir dir;
    const fs::path file = dir.Path() / "stats" / "statistics.jsonl";
    fs::create_directories(file.parent_path());
    // Built without a server, so the test can choose a small cap and a fixed time.
    Server::StatisticsCollector collector(file, 20000, [] { return std::int64_t{1'700'000'000}; });
    std::string error;
    ASSERT_TRUE(collector.Open(error)) << error;
    Server::HttpRequest request;
    request.Method = "GET";
    request.Path = "/logstores/varnel/track";
    request.Query = "Message=" + std::string(10000, 'x') + "&SceneName=%E5%9C%BA";
    // Eight reports must outgrow the cap for the older file to appear. If kMaxValueBytes were
    // 1000, they would take less than 10,000 bytes and all fit in one file.
    for (int i = 0; i < 8; ++i) {
        Server::HttpResponse response;
        collector.Handle(request, response);
        ASSERT_EQ(response.Status, 200);
        // Checked after each report, so the file may not pass its cap even for a moment between
        // two requests.
        EXPECT_LE(fs::file_size(file), 20000u);
    }
    fs::path older = file;
    // `+=` extends the file name to `statistics.jsonl.1`, where `/=` would add a path component.
    older += ".1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(older), 20000u);
    const auto lines = Lines(file);
    ASSERT_FALSE(lines.empty());
    // Each x is one byte, so the cut falls exactly at the limit and splits no character.
    EXPECT_EQ(lines.back()["Message"].get<std::string>().size(), Server::StatisticsCollector::kMaxValueBytes);
    // The value after the cut one is still kept whole: %E5%9C%BA are the three UTF-8 bytes of this
    // character.
    EXPECT_EQ(lines.back()["SceneName"], "场");
}

}  // namespace
}  // namespace Lumora::Testing
