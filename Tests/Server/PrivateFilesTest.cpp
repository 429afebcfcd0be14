// What the server writes to disk is its own: folder 0700, database, key and log files 0600 whatever the umask,
// SMS codes kept under a keyed hash, the request log bounded.
#include "Server/Http/AccessLog.h"
#include "Server/Security/Secrets.h"
#include "Tests/Server/ServerFixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace Lumora::Testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Lets the server, or its request log alone, write into a temporary folder and then looks at the
// result from outside: permission bits through stat, contents through plain reads, the stored hash
// through a separate SQLite connection. The fixture holds the umask at 0 meanwhile, so a private
// mode must come from the code under test. A failed stat gives 01000, which the 0777 mask can
// never yield, so a missing file fails the mode checks as well.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000;
}

// Binary, so that key bytes come back unchanged. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stored hash of the pending login code of `phone`, read straight from the database file.
std::string StoredCodeHash(const fs::path& database, const std::string& phone) {
    sqlite3* db = nullptr;
    std::string hash;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT code_hash FROM sms_codes WHERE phone = ?1 AND purpose = 'login'", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, phone.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // Copied before the statement is finalized, as SQLite's text pointer does not outlive
            // it. Without a matching row the hash stays empty.
            hash = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    // Also reached after a failed open, which usually still leaves a handle to release; closing a
    // null one does nothing.
    sqlite3_close(db);
    return hash;
}

class PrivateFilesTest : public LoopbackServerTest {
protected:
    void TearDown() override {
        LoopbackServerTest::TearDown();
        ::umask(_umask);
    }
    fs::path Data() const { return _settings.DataDir; }

    // Clears the mask and keeps the old one in a single call while the fixture is constructed, so
    // before SetUp. TearDown puts it back after the base class has finished, since the umask
    // belongs to the whole process.
    mode_t _umask = ::umask(0);
};

TEST_F(PrivateFilesTest, EveryFileTheServerWritesIsPrivateWhateverTheUmask) {
    // An older start left them open to everyone; a permissive umask must not open new ones.
    fs::create_directories(Data());
    fs::permissions(Data(), fs::perms::all);
    // An empty file is a valid empty database to SQLite, so the server can start on it and has to
    // tighten its mode rather than create it.
    std::ofstream(Data() / "lumora-server.db").close();
    fs::permissions(Data() / "lumora-server.db", fs::perms::all);
    _settings.RequestLog = true;
    _settings.RequestLogFile = (Data() / "requests.log").string();
    _settings.SmsSender = "console";
    StartServer();
    ASSERT_EQ(PostRaw(_server->Port(), "/app/send_code", json{{"phone", "13900000500"}, {"type", "1"}}.dump()).Code(),
              200);
    _server->Stop();

    EXPECT_EQ(Mode(Data()), 0700u);
    // The -wal and -shm files are SQLite's own companions of the database and hold or index its
    // data, so they need the same mode.
    for (const char* file :
         {"lumora-server.db", "lumora-server.db-wal", "lumora-server.db-shm", "code-secret.key", "requests.log"}) {
        EXPECT_EQ(Mode(Data() / file), 0600u) << file;
    }
    EXPECT_EQ(fs::file_size(Data() / "code-secret.key"), 32u);
    EXPECT_NE(ReadAll(Data() / "requests.log").find("POST /app/send_code 200"), std::string::npos);
}

TEST_F(PrivateFilesTest, CodesAreKeptUnderAKeyedHash) {
    auto sms = std::make_shared<CapturedSms>();
    // Used twice, and it reads the settings at each call, so the second server gets the key set in
    // between. Both share the SMS capture and the data folder.
    auto start = [&] {
        Server::ServerParts parts;
        parts.Sms = sms;
        _server = std::make_unique<Server::LumoraServer>(_settings, parts);
        std::string error;
        ASSERT_TRUE(_server->Start(error)) << error;
    };
    start();
    const std::string phone = "13900000501";
    ASSERT_EQ(PostRaw(_server->Port(), "/app/send_code", json{{"phone", phone}, {"type", "1"}}.dump()).Code(), 200);
    const std::string code = sms->LastCodeFor(phone);
    const std::string key = ReadAll(Data() / "code-secret.key");
    const std::string stored = StoredCodeHash(Data() / "lumora-server.db", phone);
    EXPECT_EQ(stored, Server::Secrets::HmacSha256Hex(key, phone + ":login:" + code));
    // A plain hash of so short a code could be undone by trying every code; the key, kept outside
    // the database, prevents that.
    EXPECT_NE(stored, Server::Secrets::Sha256Hex(phone + ":login:" + code));
    _server->Stop();

    // A key from the settings replaces the file's; the code already sent no longer matches.
    _settings.CodeKey = "a code key from the settings";
    start();
    HttpReply login = PostRaw(_server->Port(), "/app/code_register_login",
                              json{{"phone", phone}, {"code", code}, {"userType", "5"}}.dump());
    EXPECT_EQ(login.Code(), 1001) << login.Body;
}

TEST_F(PrivateFilesTest, TheRequestLogRotatesAndCanBeSwitchedOff) {
    const fs::path path = _dir.Path() / "requests.log";
    {
        // Each line takes at least 34 bytes with its newline, so 40 of them come to well over 1300
        // and must rotate a 200-byte log several times. The inner scope destroys the log before
        // its files are examined.
        Server::AccessLog log(path.string(), 200);
        std::string error;
        ASSERT_TRUE(log.Open(error)) << error;
        for (int i = 0; i < 40; ++i) log.Write("POST /app/login 200 1.0 ms line " + std::to_string(i));
    }
    EXPECT_LE(fs::file_size(path), 200u);
    EXPECT_LE(fs::file_size(path.string() + ".1"), 200u);
    // The newest line must be in the current file, not in the rotated one.
    EXPECT_NE(ReadAll(path).find("line 39\n"), std::string::npos);
    EXPECT_EQ(Mode(path), 0600u);
    EXPECT_EQ(Mode(path.string() + ".1"), 0600u);

    const fs::path off = _dir.Path() / "off.log";
    _settings.RequestLog = false;
    _settings.RequestLogFile = off.string();
    StartServer();
    // Refused for want of a token, but still a request that an active log would have recorded; the
    // file must not even be created.
    EXPECT_EQ(PostRaw(_server->Port(), "/app/user_home_page", "").Code(), 401);
    _server->Stop();
    EXPECT_FALSE(fs::exists(off));
}

}  // namespace
}  // namespace Lumora::Testing
