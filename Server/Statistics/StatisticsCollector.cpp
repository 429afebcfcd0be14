#include "Server/Statistics/StatisticsCollector.h"

#include "Engine/Core/Hex.h"
#include "Server/Http/HttpRequest.h"
#include "Server/Http/HttpResponse.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace Lumora::Server {
namespace {

namespace fs = std::filesystem;

// The keys of an error report, in the order the app sends them; anything else in the query is not kept.
constexpr std::array<std::string_view, 6> kKeys{"APIVersion", "Phone",      "SceneName",
                                                "Message",    "StackTrace", "VersionOS"};

// Query values are form-encoded: '+' is a space.
bool DecodeValue(std::string_view raw, std::string& out) {
    std::string spaced(raw);
    for (char& c : spaced) {
        if (c == '+') c = ' ';
    }
    return Engine::PercentDecode(spaced, out);
}

// Cuts at `max` bytes without splitting a UTF-8 sequence; the JSON writer would refuse half a character.
std::string Cut(std::string text, size_t max) {
    if (text.size() <= max) return text;
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

}  // namespace

StatisticsCollector::StatisticsCollector(fs::path file, std::uint64_t maxBytes, Clock now)
    : _file(file.string(), maxBytes), _now(std::move(now)) {}

bool StatisticsCollector::IsTrackPath(std::string_view path) {
    return path.size() >= kPathEnd.size() && path.substr(path.size() - kPathEnd.size()) == kPathEnd;
}

void StatisticsCollector::Handle(const HttpRequest& request, HttpResponse& response) {
    if (request.Method != "GET") return response.SetText(405, "Method Not Allowed\n", "text/plain; charset=utf-8");
    nlohmann::ordered_json report;
    report["Time"] = _now ? _now() : 0;
    std::string_view query = request.Query;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        std::string key;
        std::string value;
        if (!DecodeValue(pair.substr(0, eq), key) ||
            !DecodeValue(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), value)) {
            return response.SetText(400, "Bad Request\n", "text/plain; charset=utf-8");
        }
        for (std::string_view known : kKeys) {
            if (key == known) report[key] = Cut(std::move(value), kMaxValueBytes);
        }
    }
    // Replace, not throw: a report is kept even when the app cut a character in half.
    const std::string line = report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    _file.Write(line);
    response.SetText(200, "", "text/plain; charset=utf-8");
}

}  // namespace Lumora::Server
