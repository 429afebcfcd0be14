/*
 * Builds the URLs of a package's files and runs a caller's request against the main base, then the
 * fallback. TryEachBase puts the attempt, the clock and the collected messages into one shared
 * TryState, and TryFrom starts an attempt whose callback either finishes or calls TryFrom for the
 * next base. The callbacks keep that state alive, so the PackageRemote itself is not needed once
 * TryEachBase has returned.
 */
#include "Engine/Assets/PackageRemote.h"

#include "Engine/Net/Url.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace Engine {
namespace {

std::string TrimSlashes(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// steady_clock, so a change of the system time cannot stretch or cut the budget.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct TryState {
    PackageRemote::Attempt attempt;
    std::function<void(PackageResult)> done;
    std::chrono::steady_clock::time_point start;
    double timeout = 0;
    size_t count = 0;
    std::string messages;
};

// Each base gets what is left of the common budget: with 10 seconds in total and a main base that
// failed after 4, the fallback is given 6. A budget of zero or less fails without calling the
// attempt.
void TryFrom(const std::shared_ptr<TryState>& s, size_t index) {
    double left = s->timeout - SecondsSince(s->start);
    if (left <= 0) {
        s->done(PackageResult::Failure(PackageError::Network, s->messages + (s->messages.empty() ? "" : "; ") +
                                                                  "timed out before every base was tried"));
        return;
    }
    s->attempt(index, left, [s, index](PackageResult r) {
        if (r.Ok()) {
            s->done(std::move(r));
            return;
        }
        // Messages add up over the bases, for example "main: HTTP 404; fallback: HTTP 500", while
        // the error kind is taken from the last reply.
        if (!s->messages.empty()) s->messages += "; ";
        s->messages += (index == 0 ? "main: " : "fallback: ") + r.Message;
        if (index + 1 < s->count) {
            TryFrom(s, index + 1);
        } else {
            s->done(PackageResult::Failure(r.Error, s->messages));
        }
    });
}

}  // namespace

PackageRemote::PackageRemote(IHttpClient* http, std::string mainBase, std::string fallbackBase) : _http(http) {
    // The main base is stored even when empty, so only a default-constructed remote has no bases.
    _bases.push_back(TrimSlashes(std::move(mainBase)));
    fallbackBase = TrimSlashes(std::move(fallbackBase));
    if (!fallbackBase.empty()) _bases.push_back(std::move(fallbackBase));
}

// `baseIndex` must be below BaseCount(); it is not checked. The single "/" relies on the
// constructor having trimmed the base.
std::string PackageRemote::Url(size_t baseIndex, std::string_view fileName) const {
    return _bases[baseIndex] + "/" + std::string(fileName);
}

std::string PackageRemote::FreshQuery() {
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return "t=" + std::to_string(ms.count());
}

std::string PackageRemote::CheckBase(std::string_view base) {
    auto parsed = ParseUrl(base);
    if (!parsed || (parsed->Scheme != "http" && parsed->Scheme != "https") || parsed->Host.empty())
        return "not an http or https URL: " + UrlForLog(base);
    // Url appends "/" and a file name to the base, which after a "?" or "#" would no longer be
    // part of the path.
    if (!parsed->Query.empty() || base.find('#') != std::string_view::npos)
        return "a base URL takes no query or fragment: " + UrlForLog(base);
    return {};
}

void PackageRemote::TryEachBase(double timeoutSeconds, Attempt attempt, std::function<void(PackageResult)> done) const {
    auto s = std::make_shared<TryState>();
    s->attempt = std::move(attempt);
    s->done = std::move(done);
    s->start = std::chrono::steady_clock::now();
    s->timeout = timeoutSeconds;
    s->count = _bases.size();
    // Here `done` runs before TryEachBase returns, so callers must be ready for a synchronous
    // answer.
    if (s->count == 0) {
        s->done(PackageResult::Failure(PackageError::NotInitialized, "no base URL"));
        return;
    }
    TryFrom(s, 0);
}

std::string PackageRemote::Describe(const HttpResponse& r) {
    // The status speaks for itself only when it is the reason for the failure; a transfer that
    // broke after a good status is described by the client's error text instead.
    if (r.Status != 0 && r.Result == HttpResult::ProtocolError) return "HTTP " + std::to_string(r.Status);
    if (!r.Error.empty()) return r.Error;
    return HttpResultName(r.Result);
}

HttpRequest PackageRemote::SmallGet(std::string url, double seconds, uint64_t maxBytes) {
    HttpRequest r = HttpRequest::Get(std::move(url));
    r.TotalTimeoutSeconds = seconds;
    // Connecting may not take longer than the whole request: a 10 second connect limit with
    // `seconds` at 4 becomes 4.
    r.ConnectTimeoutSeconds = std::min(r.ConnectTimeoutSeconds, seconds);
    r.MaxBodyBytes = maxBytes;
    return r;
}

}  // namespace Engine
