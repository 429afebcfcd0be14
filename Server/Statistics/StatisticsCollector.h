#pragma once

#include "Server/Backend/Clock.h"
#include "Server/Http/AccessLog.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Lumora::Server {

struct HttpRequest;
struct HttpResponse;

// The statistics log endpoint for development and small installations: each report the app sends as a GET to
// ".../logstores/varnel/track?APIVersion=0.6.0&Phone=...&SceneName=...&Message=...&StackTrace=...&VersionOS=..." is
// appended as one JSON line to `file` (mode 0600, rotated like the access log once it passes `maxBytes`). Only the
// report's own keys are kept, each value cut to a few kilobytes.
class StatisticsCollector {
public:
    static constexpr std::string_view kPathEnd = "/logstores/varnel/track";
    static constexpr size_t kMaxValueBytes = 4096;

    StatisticsCollector(std::filesystem::path file, std::uint64_t maxBytes, Clock now);

    static bool IsTrackPath(std::string_view path);
    // False and `error` when the file cannot be opened.
    bool Open(std::string& error) { return _file.Open(error); }
    // Answers 200 with an empty body for a report it stored, 400 for a query it cannot read, 405 for a method
    // other than GET.
    void Handle(const HttpRequest& request, HttpResponse& response);

private:
    AccessLog _file;
    Clock _now;
};

}  // namespace Lumora::Server
