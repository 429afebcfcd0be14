// Bounded mutation fuzzing, run in the suite with a fixed seed and a fixed number of inputs: the request reader
// (the HTTP library plus our checks) and the JSON body reader of the API.
#include "Server/Backend/BackendApi.h"
#include "Server/Catalogue/CourseCatalogue.h"
#include "Server/Http/RequestReader.h"
#include "Server/Security/PasswordHasher.h"
#include "Server/Security/Secrets.h"
#include "Server/Store/SqliteStore.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

constexpr int kInputs = 20000;
constexpr size_t kMaxHeader = 1024;
constexpr size_t kMaxBody = 2048;

// Byte-level mutations of a seed: flips, the bytes framing is made of, cuts, repeats and splices.
class Mutator {
public:
    explicit Mutator(std::vector<std::string> seeds) : _seeds(std::move(seeds)) {}

    std::string Next() {
        std::string out = _seeds[Pick(_seeds.size())];
        const int rounds = 1 + static_cast<int>(Pick(4));
        for (int r = 0; r < rounds && !out.empty(); ++r) {
            size_t at = Pick(out.size());
            switch (Pick(7)) {
                case 0:
                    out[at] = static_cast<char>(out[at] ^ (1 << Pick(8)));
                    break;
                case 1: {
                    static constexpr char kFraming[] = {'\r', '\n', '\0', ' ', '\t', ':', ',', ';', '"', '{', '['};
                    out.insert(out.begin() + static_cast<long>(at), kFraming[Pick(sizeof kFraming)]);
                    break;
                }
                case 2:
                    out.erase(at, Pick(out.size() - at) + 1);
                    break;
                case 3:
                    out.insert(at, out.substr(at, Pick(64) + 1));
                    break;
                case 4:
                    out += _seeds[Pick(_seeds.size())].substr(0, Pick(64));
                    break;
                case 5:
                    out[at] = static_cast<char>(Pick(256));
                    break;
                default:
                    out.insert(at, std::to_string(_random()));
                    break;
            }
        }
        return out;
    }
    size_t Pick(size_t n) { return n == 0 ? 0 : static_cast<size_t>(_random() % n); }

private:
    std::vector<std::string> _seeds;
    std::mt19937_64 _random{20261227};
};

// The requests a connection's bytes were read as, up to a refusal if there was one.
std::vector<std::string> ReadAll(const std::string& bytes, const std::vector<size_t>& cuts) {
    Server::RequestReader reader(kMaxHeader, kMaxBody);
    std::vector<std::string> outcome;
    std::string in;
    size_t next = 0;
    for (size_t cut : cuts) {
        in.append(bytes, next, cut - next);
        next = cut;
        for (;;) {
            size_t used = 0;
            Server::RequestReader::Result result = reader.Feed(in, used);
            EXPECT_LE(used, in.size());
            in.erase(0, used);
            if (result == Server::RequestReader::Result::NeedMore) break;
            if (result == Server::RequestReader::Result::Failed) {
                EXPECT_TRUE(reader.FailStatus() == 400 || reader.FailStatus() == 413 || reader.FailStatus() == 431)
                    << reader.FailStatus();
                // How far a refused request got before the refusal may depend on how its bytes arrived; what
                // was accepted before it may not.
                return outcome;
            }
            Server::HttpRequest& request = reader.Request();
            EXPECT_FALSE(request.Method.empty());
            EXPECT_LE(request.Body.size(), kMaxBody);
            EXPECT_EQ(request.Path.find('\0'), std::string::npos);
            EXPECT_EQ(request.Path.front(), '/');
            outcome.push_back(request.Method + " " + request.Path + " " + std::to_string(request.Body.size()) + " " +
                              request.Body);
            reader.Reset();
        }
    }
    return outcome;
}

TEST(RequestFuzzTest, TheRequestReaderReadsEveryInputOneWayWhateverItsPieces) {
    Mutator mutator({
        "GET /Lumora/a.txt HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /Lumora/a.txt HTTP/1.0\r\nConnection: keep-alive\r\n\r\nHEAD /b HTTP/1.1\r\nHost: y\r\n\r\n",
        "POST /app/send_code HTTP/1.1\r\nHost: x\r\nContent-Length: "
        "34\r\n\r\n{\"phone\":\"13900000300\",\"type\":\"1\"}",
        "POST /app/login HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n{\"a\"\r\n3;x=y\r\n:1}\r\n0\r\n"
        "Trailer: t\r\n\r\n",
        "POST /app/x HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n{}",
        "GET http://127.0.0.1/%2e%2e/secret.txt?x=1 HTTP/1.1\r\nHost: x\r\nRange: bytes=0-3\r\n\r\n",
        "POST /app/y HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, '1'),
    });
    for (int i = 0; i < kInputs; ++i) {
        std::string bytes = mutator.Next();
        // Read whole, then in random pieces: framing that depends on how the bytes arrive would read one
        // connection as different requests.
        std::vector<size_t> pieces;
        for (size_t at = 0; at < bytes.size();) {
            at = std::min(bytes.size(), at + 1 + mutator.Pick(40));
            pieces.push_back(at);
        }
        std::vector<std::string> whole = ReadAll(bytes, {bytes.size()});
        std::vector<std::string> split = ReadAll(bytes, pieces);
        ASSERT_EQ(whole, split) << "input " << i << ": "
                                << nlohmann::json(bytes).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    }
}

TEST(RequestFuzzTest, EveryBodyGetsAnEnvelope) {
    ASSERT_TRUE(Server::Secrets::Initialize());
    TempDir dir;
    std::string error;
    std::unique_ptr<Server::SqliteStore> store = Server::SqliteStore::Open((dir.Path() / "db").string(), 1, error);
    ASSERT_TRUE(store) << error;
    Server::PasswordHasher hasher(1);
    Server::Clock clock = [] { return std::int64_t{1'700'000'000}; };
    Server::CourseCatalogue catalogue(*store, clock, 30);
    Server::BackendApi api(*store, nullptr, hasher, catalogue, clock, "fuzz-key");
    Mutator mutator({
        R"({"phone":"13900000300","type":"1"})",
        R"({"rivozoLabels":"近视,300度以下","n":[1,2.5e10,-0,true,null,{"k":"\u00e9\ud83d\ude00"}]})",
        std::string(40, '[') + std::string(40, ']'),
        R"({"a":{"b":{"c":{"d":"\"\\\/\b\f\n\r\t"}}}})",
        "",
        "  \t\r\n",
        "\xef\xbb\xbf{\"x\":1}",
    });
    for (int i = 0; i < kInputs; ++i) {
        Server::BackendRequest request;
        // A protected path with no token: the body is read, then the call is refused before the store.
        request.Path = "/user_home_page";
        request.Body = mutator.Next();
        Server::ApiReply reply = api.Handle(request);
        nlohmann::json envelope = nlohmann::json::parse(reply.Body, nullptr, false);
        ASSERT_TRUE(envelope.is_object()) << reply.Body;
        int code = envelope["code"].get<int>();
        ASSERT_TRUE(code == 400 || code == 401) << "input " << i << " -> " << reply.Body;
        ASSERT_TRUE(envelope["msg"].is_string());
    }
}

}  // namespace
}  // namespace Lumora::Testing
