#pragma once

#include "Engine/Assets/PackageResult.h"
#include "Engine/Net/IHttpClient.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where one package's files are served: a main base URL and an optional fallback base, each holding version.txt,
// manifest_<version>.json/.sig and the data files. Every file is asked of the main base first, then of the
// fallback. A value type; the client is not owned and must outlive the requests.
class PackageRemote {
public:
    PackageRemote() = default;
    // Trailing slashes of the bases are dropped; an empty fallback means none.
    PackageRemote(IHttpClient* http, std::string mainBase, std::string fallbackBase);

    IHttpClient* Http() const { return _http; }
    size_t BaseCount() const { return _bases.size(); }
    const std::string& Base(size_t index) const { return _bases[index]; }
    std::string Url(size_t baseIndex, std::string_view fileName) const;

    // "t=<milliseconds since the epoch>", so no cache between us and the server answers a request that must be
    // fresh (the version and the manifest).
    static std::string FreshQuery();
    // Empty when `base` can serve package files (an absolute http or https URL), else why not.
    static std::string CheckBase(std::string_view base);

    // One try at one base: `seconds` is the time left for the whole step; report the outcome through `done`.
    using Attempt = std::function<void(size_t baseIndex, double seconds, std::function<void(PackageResult)> done)>;
    // Runs `attempt` on each base in order until one succeeds, sharing one time budget. On failure the result
    // carries the last base's error kind and every base's message. `done` runs on the main loop.
    void TryEachBase(double timeoutSeconds, Attempt attempt, std::function<void(PackageResult)> done) const;

    // What went wrong with a reply, for messages: "HTTP 404", or the client's error text.
    static std::string Describe(const HttpResponse& response);

    // A small in-memory GET with a total time-out and a body cap.
    static HttpRequest SmallGet(std::string url, double seconds, uint64_t maxBytes);

private:
    IHttpClient* _http = nullptr;
    std::vector<std::string> _bases;
};

}  // namespace Engine
