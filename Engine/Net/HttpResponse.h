#pragma once

#include "Engine/Net/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class HttpResult {
    InProgress,
    Success,              // a 2xx reply, complete
    ConnectionError,      // no usable connection: name lookup, refused, TLS or certificate failure, cut off,
                          // or a URL refused before connecting
    Timeout,              // see HttpResponse::TimedOut for which limit
    ProtocolError,        // the server answered with a status other than 2xx (or a redirect we do not follow)
    DataProcessingError,  // body over its cap, download file not writable, size mismatch
    Cancelled,
};

enum class HttpTimeout {
    None,
    Connect,  // no connection (TCP and TLS) was made in time
    Total,    // connected, but the attempt did not finish within its total time-out
    Stalled,  // connected, but no byte moved for the stall time-out
};

const char* HttpResultName(HttpResult result);
const char* HttpTimeoutName(HttpTimeout timeout);

struct HttpResponse {
    HttpResult Result = HttpResult::InProgress;
    HttpTimeout TimedOut = HttpTimeout::None;
    int Status = 0;                   // 0 when no status line arrived
    std::vector<HttpHeader> Headers;  // of the final reply, in arrival order
    // The reply body. For a download it stays empty on success (the bytes are in the file); a failed download
    // keeps the start of the error page here.
    std::vector<uint8_t> Body;
    std::string Error;           // empty on success
    std::string Url;             // the URL the final reply came from (after redirects)
    std::string DownloadedPath;  // the target, once the download has been renamed onto it
    std::string DownloadSha256;  // lower-case hex SHA-256 of the downloaded body, when HashDownload asked for it
    int64_t BytesReceived = 0;
    int64_t BytesTotal = -1;  // the announced length, -1 when none
    int Attempts = 0;         // 0 when refused before connecting
    double ElapsedSeconds = 0.0;

    bool Ok() const { return Result == HttpResult::Success; }
    std::string Text() const { return std::string(Body.begin(), Body.end()); }
    // The first header of that name (compared without case); empty when absent.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

// Receives the end of a request, on the main loop.
using HttpCallback = std::function<void(HttpResponse)>;

}  // namespace Engine
