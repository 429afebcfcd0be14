#pragma once

#include "Engine/Core/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class GrowingFile;

enum class HttpMethod { Get, Post, Put, Delete, Head };

const char* HttpMethodName(HttpMethod method);

struct HttpHeader {
    std::string Name;
    std::string Value;
};

// One part of a multipart/form-data body; a part with a FileName is sent as a file.
struct MultipartField {
    std::string Name;
    std::string Value;
    std::string FileName;
    std::string ContentType;
};

// A cap shared by requests sent to one client: at most Max of them are in flight at once, the others wait in the
// client's queue and start the moment one of them ends, with no turn of the main loop in between. Only the client's
// transfer thread touches Running.
struct HttpConcurrencyLimit {
    explicit HttpConcurrencyLimit(int max) : Max(max < 1 ? 1 : max) {}
    const int Max;
    int Running = 0;
};

// Everything about one request, as a value: build it, hand it to a client, forget it.
class HttpRequest {
public:
    HttpMethod Method = HttpMethod::Get;
    std::string Url;
    std::vector<HttpHeader> Headers;  // sent in this order
    std::vector<uint8_t> Body;
    std::string ContentType;  // sent as "Content-Type" when not empty

    // A connect time-out covers name lookup, TCP and TLS handshake (0: the transfer library's 300 s); the total
    // time-out covers one whole attempt (0: none); the stall time-out ends an attempt that moved no byte for that
    // long once connected (0: none; it is checked about once a second).
    double ConnectTimeoutSeconds = 10.0;
    double TotalTimeoutSeconds = 0.0;
    double StallTimeoutSeconds = 30.0;
    // Further attempts, made only when no reply at all came back (no connection, no name, time-out before a
    // status line). Once the server has answered, whatever it answered is the result.
    int Retries = 0;
    double RetryDelaySeconds = 0.25;

    // A reply body above this many bytes fails the request (0: no cap).
    uint64_t MaxBodyBytes = 64ull * 1024 * 1024;

    // Streamed download: the body goes to "<DownloadTo>.part-<random>" and is renamed onto DownloadTo only when
    // the whole body arrived with a 2xx status; any failure removes the temporary file. Missing folders are made.
    std::string DownloadTo;
    // Flushes a finished download to disk before the rename, so the cache file survives a power cut intact.
    bool SyncDownload = true;
    // A reader of the download while it arrives: told the temporary file, each flushed write, and the end (after
    // the rename onto DownloadTo) or the failure.
    std::shared_ptr<GrowingFile> Growing;
    // Hashes a download's body as it arrives (HttpResponse::DownloadSha256), so a caller checking it against a
    // known hash need not read the file back.
    bool HashDownload = false;

    // Plain http to a host that is not loopback, for content checked by hash afterwards (package files).
    bool AllowPlainHttp = false;

    // Shared with the other requests it limits (see HttpConcurrencyLimit); null: only the client's own limit.
    std::shared_ptr<HttpConcurrencyLimit> Limit;

    // (bytes so far, total or -1 when unknown), on the main loop, while the body arrives and once at the end.
    std::function<void(int64_t received, int64_t total)> OnProgress;
    // When set and gone by the time a result or progress is delivered, the callback is dropped.
    Handle<Component> Owner;

    static HttpRequest Get(std::string url);
    static HttpRequest Download(std::string url, std::string targetPath);
    static HttpRequest PostJson(std::string url, std::string_view json,
                                std::string contentType = "application/json; charset=utf-8");
    // application/x-www-form-urlencoded, keys and values escaped form style.
    static HttpRequest PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields);
    static HttpRequest PostMultipart(std::string url, const std::vector<MultipartField>& fields);

    // Replaces a header of the same name (compared without case), else appends.
    HttpRequest& SetHeader(std::string name, std::string value);
    HttpRequest& SetBody(std::string_view bytes, std::string contentType);
    std::string BodyText() const { return std::string(Body.begin(), Body.end()); }

    // Empty when the request may go out; otherwise why it is refused. Checked before any connection: only http
    // and https, plain http only to loopback hosts or when AllowPlainHttp, no line breaks in headers.
    std::string Refusal() const;
};

}  // namespace Engine
