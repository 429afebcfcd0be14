// The content role: files of a folder at their URL paths, with ranges, types and nothing from outside.
#include "Engine/Core/Log.h"
#include "Server/Http/HttpDate.h"
#include "Server/LumoraServer.h"
#include "Tests/Server/ServerFixture.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>

namespace Lumora::Testing {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are made first, so a test can name a deep path at once. The stream is a
// temporary that closes at the end of its statement, so the bytes are in the file before the
// caller goes on. Opening truncates, so a second call on the same path replaces the old content.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A self-signed certificate for 127.0.0.1, written as PEM files.
bool MakeCertificate(const fs::path& folder, std::string& cert, std::string& key) {
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x509 = X509_new();
    if (!pkey || !x509) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // Both times are offsets in seconds from now: valid from this moment, for one hour.
    X509_gmtime_adj(X509_getm_notBefore(x509), 0);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, pkey);
    X509_NAME* name = X509_get_subject_name(x509);
    // The first -1 lets OpenSSL measure the string, the second appends the entry at the end of the
    // name, and 0 starts a new name component.
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed. A client can therefore load it as its own authority, as
    // ServesTlsWhenACertificateIsSet does.
    X509_set_issuer_name(x509, name);
    X509V3_CTX context;
    // The extension below is built from a literal string, so the context needs no configuration
    // database.
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, x509, x509, nullptr, nullptr, 0);
    // The address goes in as an IP entry of the subject alternative name, where a verifying client
    // looks for the address it dialled.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    if (san) {
        X509_add_ext(x509, san, -1);
        // X509_add_ext stores a copy, so this one is still ours to free.
        X509_EXTENSION_free(san);
    }
    // Signing has to come after every field and extension is set, because the signature covers
    // them all. X509_sign returns the signature's size, or 0 on failure.
    bool ok = X509_sign(x509, pkey, EVP_sha256()) > 0;
    cert = (folder / "cert.pem").string();
    key = (folder / "key.pem").string();
    FILE* certFile = std::fopen(cert.c_str(), "wb");
    FILE* keyFile = std::fopen(key.c_str(), "wb");
    // The chain stops at the first failure, so nothing is written through a null FILE. The key is
    // written without a cipher, so loading it takes no passphrase.
    ok = ok && certFile && keyFile && PEM_write_X509(certFile, x509) &&
         PEM_write_PrivateKey(keyFile, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    // Closing flushes the PEM text; the server is later given only the paths, so the files must be
    // complete on return.
    if (certFile) std::fclose(certFile);
    if (keyFile) std::fclose(keyFile);
    X509_free(x509);
    EVP_PKEY_free(pkey);
    return ok;
}

// Builds a small content tree in a temporary folder for each test, with a secret file and links
// around it. A test adjusts _settings and adds its files, then calls Start or StartOver, then asks
// through Get, Client or RawExchange. SetUp does not start the server, because the settings have
// to be final by then.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetMainThread();
        _root = _dir.Path() / "content";
        _text = "0123456789abcdef";
        WriteFile(_root / "Lumora/TextData/AgreementPolicy/privacy.txt", _text);
        WriteFile(_root / "Tessival/VideoPlayer/PictureBook/story.mp4", "mp4-bytes");
        WriteFile(_root / "Lumora/empty.bin", "");
        WriteFile(_root / ".hidden", "hidden");
        // The secret lies right beside the content root, so a single ".." that got through would
        // reach it.
        WriteFile(_dir.Path() / "secret.txt", "top secret");
        // Three links: a folder link to the parent of the root, a file link to the secret, and one
        // whose target stays inside the tree. The first two must be refused and the last served.
        fs::create_symlink(_dir.Path(), _root / "Lumora/link-out");
        fs::create_symlink(_dir.Path() / "secret.txt", _root / "Lumora/secret-link.txt");
        fs::create_symlink(_root / "Lumora/TextData/AgreementPolicy/privacy.txt", _root / "Lumora/inside-link.txt");
        // Port 0 lets the system pick a free port, so tests must ask _server->Port() for the real
        // one after starting.
        _settings.Port = 0;
        _settings.ContentDir = _root.string();
        _settings.RequestLog = false;
        _settings.Threads = 8;
    }
    void TearDown() override {
        // Tests that run the server twice reset the pointer themselves, so it can be null here.
        if (_server) _server->Stop();
        Engine::Log::DispatchPending();
    }

    // Builds a new server from the current _settings, replacing any earlier one. It returns void
    // because ASSERT_TRUE can only be used in a function that does.
    void Start() {
        _server = std::make_unique<Server::LumoraServer>(_settings);
        std::string error;
        ASSERT_TRUE(_server->Start(error)) << error;
    }

    // Starts the server over TLS (with a self-signed certificate made on first use) or plain HTTP.
    void StartOver(bool tls) {
        // The paths are kept in the fixture, so a later TLS start in the same test reuses the
        // pair.
        if (tls && _cert.empty()) {
            ASSERT_TRUE(MakeCertificate(_dir.Path(), _cert, _key));
        }
        // Both are assigned on every call, since _settings outlives one server: a plain start
        // after a TLS one must clear them.
        _settings.TlsCert = tls ? _cert : "";
        _settings.TlsKey = tls ? _key : "";
        Start();
    }

    // A client of the running server, over TLS (any certificate) or plain HTTP.
    std::unique_ptr<httplib::ClientImpl> Client(bool tls) const {
        // SSLClient derives from ClientImpl, so one pointer type serves both cases and the tests
        // need not care which they hold.
        if (!tls) return std::make_unique<httplib::ClientImpl>("127.0.0.1", _server->Port());
        auto secure = std::make_unique<httplib::SSLClient>("127.0.0.1", _server->Port());
        // No system authority vouches for a self-signed certificate, so verification would fail
        // the handshake.
        secure->enable_server_certificate_verification(false);
        return secure;
    }

    // An empty range sends no Range header at all, which is different from sending an empty one.
    httplib::Result Get(const std::string& path, const std::string& range = "") {
        httplib::Headers headers;
        if (!range.empty()) headers.emplace("Range", range);
        return Get(path, headers);
    }
    // Each call makes its own client and so its own connection; tests about reusing a connection
    // use Client or RawExchange instead.
    httplib::Result Get(const std::string& path, const httplib::Headers& headers) {
        httplib::Client client("127.0.0.1", _server->Port());
        return client.Get(path, headers);
    }

    // Members are destroyed in reverse order, so the server goes first and the folder it serves
    // from goes last.
    TempDir _dir;
    fs::path _root;
    std::string _text;
    std::string _cert;
    std::string _key;
    Server::ServerSettings _settings;
    std::unique_ptr<Server::LumoraServer> _server;
};

TEST_F(ContentTest, ServesEachKindWithItsType) {
    // The last two rows, .bundle and .bin, expect the general binary type.
    const std::pair<const char*, const char*> kinds[] = {
        {"Texture/Gif/HomePage/GifPlayer0.gif", "image/gif"},
        {"Resources/ShortVideo/Cover/a.jpg", "image/jpeg"},
        {"Texture/Course/Cover/BallEvasion.png", "image/png"},
        {"VideoPlayer/Relaxation/r.mp4", "video/mp4"},
        {"AudioPlayer/Relaxation/r.mp3", "audio/mpeg"},
        {"Sounds/click.wav", "audio/wav"},
        {"Sounds/music.ogg", "audio/ogg"},
        {"Package/Android/100/HomePage/version.json", "application/json"},
        {"TextData/Raster/RasterSetData.txt", "text/plain; charset=utf-8"},
        {"Bundle/Common/Android/skins.bundle", "application/octet-stream"},
        {"Package/Android/100/HomePage/data.bin", "application/octet-stream"},
    };
    // Each file holds its own path, so an answer with another file's bytes would show in the body
    // check.
    for (const auto& [path, type] : kinds) WriteFile(_root / "Lumora" / path, std::string("bytes of ") + path);
    Start();
    for (const auto& [path, type] : kinds) {
        httplib::Result reply = Get(std::string("/Lumora/") + path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 200) << path;
        EXPECT_EQ(reply->get_header_value("Content-Type"), type) << path;
        EXPECT_EQ(reply->body, std::string("bytes of ") + path);
    }
    // A second top folder is served too: the first URL segment is simply a folder under the root.
    httplib::Result other = Get("/Tessival/VideoPlayer/PictureBook/story.mp4");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->body, "mp4-bytes");

    httplib::Client client("127.0.0.1", _server->Port());
    // HEAD must announce the length that GET would send, 16 here, with no body after it.
    httplib::Result head = client.Head("/Lumora/TextData/AgreementPolicy/privacy.txt");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(_text.size()));
    EXPECT_TRUE(head->body.empty());
}

// Clients that give up mid-download (a scene switch drops its transfers) must not take the process with them,
// even one that keeps SIGPIPE's default action as this test does; over plain HTTP and TLS.
TEST_F(ContentTest, ClientsThatHangUpMidFileLeaveTheServerServing) {
    // At 32 MiB the file is far larger than usual socket buffers, so the server is still sending
    // when the client leaves.
    WriteFile(_root / "Lumora/big.bin", std::string(32 * 1024 * 1024, 'x'));
    for (bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "TLS" : "plain");
        StartOver(tls);
        // Every call makes a new client, so each aborted download has a connection of its own.
        auto client = [&] { return Client(tls); };
        for (int i = 0; i < 20; ++i) {
            // The first chunk is enough: the receiver gives up and the client drops the connection unread.
            httplib::Result cut = client()->Get("/Lumora/big.bin", [](const char*, size_t) { return false; });
            // A receiver that returns false cancels the request, which httplib reports as an
            // error, so the result holds no response.
            EXPECT_FALSE(cut);
        }
        // A full, correct answer on a new connection shows that the server outlived all 20 broken
        // ones.
        httplib::Result after = client()->Get("/Lumora/TextData/AgreementPolicy/privacy.txt");
        ASSERT_TRUE(after) << httplib::to_string(after.error());
        EXPECT_EQ(after->body, _text);
        _server->Stop();
        _server.reset();
    }
}

TEST_F(ContentTest, ByteRanges) {
    Start();
    struct Case {
        const char* Range;
        int Status;
        const char* ContentRange;
        std::string Body;
    };
    const Case cases[] = {
        {"bytes=0-3", 206, "bytes 0-3/16", "0123"},
        {"bytes=10-", 206, "bytes 10-15/16", "abcdef"},
        {"bytes=-4", 206, "bytes 12-15/16", "cdef"},
        {"bytes=14-1000", 206, "bytes 14-15/16", "ef"},
        {"bytes=-100", 206, "bytes 0-15/16", _text},
        {"bytes=16-", 416, "bytes */16", "Range Not Satisfiable\n"},
        {"bytes=1000-2000", 416, "bytes */16", "Range Not Satisfiable\n"},
        // A Range header that is malformed, multiple or in other units is ignored: the whole file.
        {"bytes=9-2", 200, "", _text},
        {"items=0-3", 200, "", _text},
        {"bytes=abc", 200, "", _text},
        {"bytes=0-1,4-5", 200, "", _text},
    };
    for (const Case& c : cases) {
        httplib::Result reply = Get("/Lumora/TextData/AgreementPolicy/privacy.txt", c.Range);
        ASSERT_TRUE(reply) << c.Range;
        EXPECT_EQ(reply->status, c.Status) << c.Range;
        // get_header_value gives an empty string for a missing header, so "" in the table means
        // that no Content-Range is sent.
        EXPECT_EQ(reply->get_header_value("Content-Range"), c.ContentRange) << c.Range;
        EXPECT_EQ(reply->body, c.Body) << c.Range;
    }
    httplib::Result empty = Get("/Lumora/empty.bin");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 200);
    EXPECT_TRUE(empty->body.empty());
}

// Files bigger than what a socket takes at once arrive whole and in order, from any offset, one after another on
// a connection; over plain HTTP (handed to the kernel) and TLS (read and written).
TEST_F(ContentTest, LargeFilesAndTheirRangesArriveWhole) {
    // The odd 7 bytes keep the size from being a multiple of any usual block size, so the last
    // piece is a short one.
    std::string bytes(5 * 1024 * 1024 + 7, '\0');
    // The fixed seed gives the same bytes on every run. Varied bytes make a skipped, repeated or
    // swapped block visible, which a file of one repeated letter would hide.
    std::mt19937 random(11);
    for (char& c : bytes) c = static_cast<char>(random());
    WriteFile(_root / "Lumora/large.bin", bytes);
    for (bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "TLS" : "plain");
        StartOver(tls);
        std::unique_ptr<httplib::ClientImpl> client = Client(tls);
        // One connection for all three: each answer must end exactly where its length says.
        client->set_keep_alive(true);
        httplib::Result whole = client->Get("/Lumora/large.bin");
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->status, 200);
        // Compared with == inside EXPECT_TRUE so that a failure prints the size and not megabytes
        // of binary.
        EXPECT_TRUE(whole->body == bytes) << "whole file differs, " << whole->body.size() << " bytes";
        httplib::Result part = client->Get("/Lumora/large.bin", {{"Range", "bytes=1000001-4000000"}});
        ASSERT_TRUE(part);
        EXPECT_EQ(part->status, 206);
        // Inclusive ends: 4000000 - 1000001 + 1 = 3000000 bytes. The odd start offset falls on no
        // block boundary.
        EXPECT_TRUE(part->body == bytes.substr(1000001, 3000000)) << "range differs, " << part->body.size() << " bytes";
        httplib::Result after = client->Get("/Lumora/TextData/AgreementPolicy/privacy.txt");
        ASSERT_TRUE(after);
        EXPECT_EQ(after->body, _text);
        _server->Stop();
        _server.reset();
    }
}

TEST_F(ContentTest, FilesCarryValidatorsAndUnchangedOnesAnswer304) {
    const fs::path path = _root / "Lumora/TextData/AgreementPolicy/privacy.txt";
    // Two hours back, so that the rewrite later in this test surely changes the modification time,
    // however coarse the file system's clock is.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2));
    Start();
    const std::string url = "/Lumora/TextData/AgreementPolicy/privacy.txt";
    httplib::Result first = Get(url);
    ASSERT_TRUE(first);
    const std::string etag = first->get_header_value("ETag");
    const std::string lastModified = first->get_header_value("Last-Modified");
    // The tag must be a strong one, with something between its quotes; a weak tag would begin with
    // W/ and fail the first-character check.
    ASSERT_EQ(etag.size() > 2 && etag.front() == '"' && etag.back() == '"', true) << etag;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // HTTP dates carry whole seconds, so only tv_sec is compared and the nanoseconds are left out.
    EXPECT_EQ(Server::HttpDate::Parse(lastModified), info.st_mtim.tv_sec) << lastModified;
    // An hour before the file's own time: seen from that date the file has changed, so it must be
    // sent in full.
    const std::string hourBefore = Server::HttpDate::Format(info.st_mtim.tv_sec - 3600);

    struct Case {
        const char* Name;
        httplib::Headers Headers;
        int Status;
    };
    // If-None-Match may hold a list, a weak form of the tag or "*", and any of these matching
    // gives 304. A date that cannot be parsed is ignored, which leaves an ordinary 200.
    const Case cases[] = {
        {"its tag", {{"If-None-Match", etag}}, 304},
        {"its tag, weak, in a list", {{"If-None-Match", "\"other\", W/" + etag}}, 304},
        {"any tag", {{"If-None-Match", "*"}}, 304},
        {"another tag", {{"If-None-Match", "\"other\""}}, 200},
        {"its date", {{"If-Modified-Since", lastModified}}, 304},
        {"an earlier date", {{"If-Modified-Since", hourBefore}}, 200},
        {"a date that is no date", {{"If-Modified-Since", "yesterday"}}, 200},
        // The tag decides when both are sent.
        {"another tag with its date", {{"If-None-Match", "\"other\""}, {"If-Modified-Since", lastModified}}, 200},
    };
    for (const Case& c : cases) {
        httplib::Result reply = Get(url, c.Headers);
        ASSERT_TRUE(reply) << c.Name;
        EXPECT_EQ(reply->status, c.Status) << c.Name;
        // The tag is expected on 304 answers as well as on 200.
        EXPECT_EQ(reply->get_header_value("ETag"), etag) << c.Name;
        EXPECT_EQ(reply->body, c.Status == 200 ? _text : "") << c.Name;
    }
    // Read raw, to see the headers exactly as the server sent them.
    std::string raw = RawExchange(_server->Port(), "GET " + url + " HTTP/1.1\r\nHost: x\r\nIf-None-Match: " + etag +
                                                       "\r\nConnection: close\r\n\r\n");
    // rfind with position 0 only matches at the very start, so this is a "begins with" test.
    EXPECT_EQ(raw.rfind("HTTP/1.1 304", 0), 0u) << raw;
    EXPECT_EQ(raw.find("Content-Length"), std::string::npos) << raw;

    // A file replaced in place has a new tag.
    WriteFile(path, "new words");
    // The client still sends the old tag. The file went from 16 bytes to 9 with a new time, so the
    // tag no longer matches and the new content comes back.
    httplib::Result changed = Get(url, httplib::Headers{{"If-None-Match", etag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body, "new words");
    EXPECT_NE(changed->get_header_value("ETag"), etag);

    // An empty file has nothing to range over: any range gets it whole.
    for (const char* range : {"bytes=0-", "bytes=-5", "bytes=0-0"}) {
        // On the 16-byte file a start at or past the end is 416; here "bytes=0-" also starts at
        // the end, yet the answer is 200.
        httplib::Result empty = Get("/Lumora/empty.bin", range);
        ASSERT_TRUE(empty) << range;
        EXPECT_EQ(empty->status, 200) << range;
        EXPECT_TRUE(empty->body.empty()) << range;
    }
}

TEST_F(ContentTest, NothingOutsideTheTreeNorAnyListing) {
    // Opening a FIFO for reading waits for a writer: it must be refused without being waited on.
    ASSERT_EQ(::mkfifo((_root / "Lumora/pipe.bin").c_str(), 0644), 0);
    Start();
    struct Case {
        const char* Path;
        const char* Status;
    };
    // %2e is "." and %2f is "/", so the encoded rows are the same climbs as the plain ones and
    // must end the same way. Folders, dot files, links that lead out and the pipe get the same 404
    // as a missing file. 400 is for paths that cannot be decoded to a usable name: an encoded NUL
    // or a broken escape.
    const Case refused[] = {
        {"/../secret.txt", "404"},
        {"/Lumora/../../secret.txt", "404"},
        {"/%2e%2e/secret.txt", "404"},
        {"/Lumora/%2e%2e/%2e%2e/secret.txt", "404"},
        {"/%2e%2e%2fsecret.txt", "404"},
        {"/Lumora/..%2f..%2fsecret.txt", "404"},
        {"//etc/passwd", "404"},
        {"/etc/passwd", "404"},
        {"/Lumora/link-out/secret.txt", "404"},
        {"/Lumora/secret-link.txt", "404"},
        {"/Lumora", "404"},
        {"/Lumora/", "404"},
        {"/", "404"},
        {"/.hidden", "404"},
        {"/Lumora/TextData/AgreementPolicy/privacy.txt%00.png", "400"},
        {"/Lumora/missing.png", "404"},
        {"/Lumora/pipe.bin", "404"},
        {"/Lumora/%zz.png", "400"},
        {"http://127.0.0.1/../secret.txt", "404"},
    };
    for (const Case& c : refused) {
        // Sent raw so that the path reaches the server exactly as written in the table.
        std::string reply =
            RawExchange(_server->Port(),
                        std::string("GET ") + c.Path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(reply.rfind(std::string("HTTP/1.1 ") + c.Status, 0), 0u) << c.Path << " -> " << reply.substr(0, 40);
        EXPECT_EQ(reply.find("top secret"), std::string::npos) << c.Path;
        // link-out is an entry of /Lumora, so its name in a reply would mean that the folder was
        // listed. It also must not be echoed from the request that names it.
        EXPECT_EQ(reply.find("link-out"), std::string::npos) << c.Path;
    }
    // A link that stays inside the tree is an ordinary file.
    httplib::Result inside = Get("/Lumora/inside-link.txt");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->status, 200);
    EXPECT_EQ(inside->body, _text);
}

TEST_F(ContentTest, KeepAlivePipeliningAndAmbiguousFraming) {
    Start();
    const std::string file = "/Lumora/TextData/AgreementPolicy/privacy.txt";
    // Both requests go out together, before any answer is read. The first leaves the connection
    // open by HTTP/1.1's default; the second asks for it to be closed, which ends the exchange.
    std::string two = RawExchange(_server->Port(), "GET " + file + " HTTP/1.1\r\nHost: x\r\n\r\nHEAD " + file +
                                                       " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(two.rfind("HTTP/1.1 200 OK", 0), 0u) << two;
    // Searching from position 1 skips the first status line, so second marks where the HEAD answer
    // begins and the text before it is the GET answer alone.
    size_t second = two.find("HTTP/1.1 200 OK", 1);
    ASSERT_NE(second, std::string::npos) << two;
    EXPECT_NE(two.substr(0, second).find("Connection: keep-alive"), std::string::npos);
    EXPECT_NE(two.substr(0, second).find(_text), std::string::npos);
    // The HEAD answer promises the length and sends no body.
    EXPECT_NE(two.find("Content-Length: 16", second), std::string::npos);
    EXPECT_EQ(two.find(_text, second), std::string::npos);

    // The first two rows give two conflicting accounts of where the body ends, so the server must
    // refuse and not choose one. A folded header line and HTTP/2.0 in the request line are refused
    // with 400 too, a 9000-byte header value with 431, and a well-formed request with an unserved
    // method with 405.
    const std::pair<std::string, const char*> refused[] = {
        {"GET " + file + " HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         "HTTP/1.1 400"},
        {"GET " + file + " HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", "HTTP/1.1 400"},
        {"GET " + file + " HTTP/1.1\r\nHost: x\r\nX-Folded: a\r\n b\r\n\r\n", "HTTP/1.1 400"},
        {"GET " + file + " HTTP/2.0\r\nHost: x\r\n\r\n", "HTTP/1.1 400"},
        {"GET " + file + " HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(9000, 'a') + "\r\n\r\n", "HTTP/1.1 431"},
        {"DELETE " + file + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "HTTP/1.1 405"},
    };
    for (const auto& [request, status] : refused) {
        std::string reply = RawExchange(_server->Port(), request);
        // The request is cut to 120 characters in the message, which keeps the 9000-byte header
        // out of the output.
        EXPECT_EQ(reply.rfind(status, 0), 0u) << request.substr(0, 120) << " -> " << reply.substr(0, 60);
        EXPECT_EQ(reply.find(_text), std::string::npos);
    }
}

TEST_F(ContentTest, BothRolesShareOnePort) {
    // SetUp has already set ContentDir, so turning the backend on gives one server both roles.
    _settings.Backend = true;
    _settings.DataDir = (_dir.Path() / "data").string();
    _settings.Seed = LUMORA_SERVER_SEED;
    Start();
    httplib::Result file = Get("/Lumora/TextData/AgreementPolicy/privacy.txt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, _text);
    // No token is sent, so the API itself answers 401; this shows that the path reached it and was
    // not looked up as a file.
    HttpReply api = PostRaw(_server->Port(), "/app/user_home_page", "");
    EXPECT_EQ(api.Code(), 401);
    httplib::Result wrongMethod = Get("/app/user_home_page");
    ASSERT_TRUE(wrongMethod);
    // 405 and not 404: a GET under the API's path is still the API's to answer, and does not fall
    // through to the content folder.
    EXPECT_EQ(wrongMethod->status, 405);
}

TEST_F(ContentTest, ServesTlsWhenACertificateIsSet) {
    // The paths go straight into the settings, so Start is enough here and StartOver is not
    // needed.
    ASSERT_TRUE(MakeCertificate(_dir.Path(), _settings.TlsCert, _settings.TlsKey));
    Start();
    EXPECT_EQ(_server->Url().rfind("https://127.0.0.1:", 0), 0u);
    httplib::SSLClient client("127.0.0.1", _server->Port());
    // The self-signed certificate is its own issuer, so it serves as the trusted authority. With
    // verification on, the request succeeds only if the server presents this certificate and its
    // address entry matches 127.0.0.1.
    client.set_ca_cert_path(_settings.TlsCert.c_str());
    client.enable_server_certificate_verification(true);
    httplib::Result reply = client.Get("/Lumora/TextData/AgreementPolicy/privacy.txt");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->body, _text);
    // Plain HTTP to the TLS port gets no file.
    std::string plain =
        RawExchange(_server->Port(), "GET /Lumora/TextData/AgreementPolicy/privacy.txt HTTP/1.1\r\nHost: x\r\n\r\n");
    // Only the absence of the file's text is checked; what the server does send back, if anything,
    // is left open.
    EXPECT_EQ(plain.find(_text), std::string::npos);
}

}  // namespace
}  // namespace Lumora::Testing
