/*
 * Answers HTTP requests from a list of scripted replies. Send registers the request with
 * HttpDelivery and records it, then either parks it or passes it to Deliver, which builds the
 * reply at once and posts a task to the main loop. That task settles cancellation, then the
 * download file, then the growing file, and hands the result to HttpDelivery::Complete, which runs
 * the callbacks. The task shares ownership of the delivery, so it can still check for shutdown
 * after the client has gone.
 */
#include "Engine/Net/FakeHttpClient.h"

#include "Engine/Core/GrowingFile.h"
#include "Engine/Core/MainLoop.h"
#include "Engine/Net/HttpDelivery.h"
#include "Engine/Net/Sha256.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

// Only the rename touches the target name, so nobody can open a half-written download there. The
// temporary sits beside the target because a rename may fail across file systems. On false, error
// holds the reason.
bool WriteThroughTemporary(const std::string& target, const std::vector<uint8_t>& bytes, std::string& error) {
    std::filesystem::path path(target);
    std::error_code ec;
    // A failure here is not reported by itself; a directory that is still missing makes the write
    // below fail.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::string temp = target + ".part-fake";
    {
        // The inner block closes the stream before the rename, since Windows refuses to move a
        // file held open like this.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp;
            std::remove(temp.c_str());
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        error = "cannot move the download onto " + target + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// "/a?x=1" gives "/a". With no '?', find returns npos and substr keeps the whole string.
std::string WithoutQuery(const std::string& url) {
    return url.substr(0, url.find('?'));
}

}  // namespace

FakeHttpClient::FakeHttpClient(MainLoop& loop, bool logRequests)
    : _delivery(std::make_shared<HttpDelivery>(loop, logRequests)) {}

FakeHttpClient::~FakeHttpClient() {
    // Tasks still queued on the main loop find the delivery shut down and return without touching
    // files or callbacks.
    _delivery->Shutdown();
}

void FakeHttpClient::Reply(std::string url, HttpResponse reply) {
    Respond(std::move(url), [reply = std::move(reply)](const HttpRequest&) { return reply; });
}

void FakeHttpClient::Reply(std::string url, int status, std::string_view body) {
    Reply(std::move(url), Text(status, body));
}

// Keeps one script per URL: a second call for the same URL replaces the first responder.
void FakeHttpClient::Respond(std::string url, Responder responder) {
    for (auto& s : _scripts) {
        if (s.Url == url) {
            s.Respond = std::move(responder);
            return;
        }
    }
    _scripts.push_back({std::move(url), std::move(responder)});
}

// Held requests stay held; they look up their script on release, so they need one added after
// this.
void FakeHttpClient::Clear() {
    _scripts.clear();
    _requests.clear();
}

// Two passes let an exact match win wherever it stands in the list. With scripts for "/a" and
// "/a?x=1", a request for "/a?x=1" gets the second and "/a?x=2" falls back to the first. The
// pointer is valid only until _scripts changes.
const FakeHttpClient::Script* FakeHttpClient::Find(const std::string& url) const {
    for (const auto& s : _scripts) {
        if (s.Url == url) return &s;
    }
    std::string bare = WithoutQuery(url);
    for (const auto& s : _scripts) {
        if (s.Url == bare) return &s;
    }
    return nullptr;
}

size_t FakeHttpClient::CountFor(std::string_view url) const {
    size_t n = 0;
    for (const auto& r : _requests) {
        if (r.Url == url) ++n;
    }
    return n;
}

HttpResponse FakeHttpClient::Text(int status, std::string_view body) {
    HttpResponse r;
    r.Status = status;
    r.Body.assign(body.begin(), body.end());
    return r;
}

HttpResponse FakeHttpClient::Failure(HttpResult result, std::string error, HttpTimeout timeout) {
    HttpResponse r;
    r.Result = result;
    r.Error = std::move(error);
    r.TimedOut = timeout;
    return r;
}

HttpRequestHandle FakeHttpClient::Send(HttpRequest request, HttpCallback onDone) {
    // Must come before the copy below: Register takes the progress callback and owner out, so the
    // record in _requests keeps neither alive.
    auto shared = _delivery->Register(request, std::move(onDone));
    _requests.push_back(request);
    HttpRequestHandle handle(shared);
    if (_hold) {
        _held.push_back({shared, std::move(request)});
    } else {
        Deliver(shared, request);
    }
    return handle;
}

size_t FakeHttpClient::ReleaseHeld() {
    // Taking the list first means a responder that sends another request while holding adds to the
    // new _held, not to the one being walked.
    auto held = std::move(_held);
    _held.clear();
    for (auto& h : held) Deliver(h.Shared, h.Request);
    return held.size();
}

void FakeHttpClient::Deliver(const std::shared_ptr<detail::HttpRequestShared>& shared, const HttpRequest& request) {
    HttpResponse r;
    std::string refusal = request.Refusal();
    if (!refusal.empty()) {
        r.Result = HttpResult::ConnectionError;
        r.Error = std::move(refusal);
    } else if (const Script* script = Find(request.Url)) {
        r = script->Respond(request);
        // A 204 becomes Success and a 404 ProtocolError; a reply that sets its own result keeps
        // it.
        if (r.Result == HttpResult::InProgress) {
            r.Result = r.Status >= 200 && r.Status < 300 ? HttpResult::Success : HttpResult::ProtocolError;
        }
        if (r.Result == HttpResult::ProtocolError && r.Error.empty())
            r.Error = "HTTP status " + std::to_string(r.Status);
        if (r.Attempts == 0) r.Attempts = 1;
        // Sizes are taken now because the posted task empties the body of a download. A 5-byte
        // body with nothing preset reports 5 of 5.
        if (r.BytesReceived == 0) r.BytesReceived = static_cast<int64_t>(r.Body.size());
        if (r.Result == HttpResult::Success && r.BytesTotal < 0) r.BytesTotal = static_cast<int64_t>(r.Body.size());
    } else {
        r.Result = HttpResult::ConnectionError;
        r.Error = "no scripted reply for " + request.Url;
        r.Attempts = 1;
    }
    if (r.Url.empty()) r.Url = request.Url;
    // Cancellation and the download file are settled when the end is delivered, as with the real client.
    _delivery->Loop().Post([delivery = _delivery, sync = shared->Sync, id = shared->Id, target = request.DownloadTo,
                            hash = request.HashDownload, growing = request.Growing, r = std::move(r)]() mutable {
        if (!delivery->Alive()) return;
        // Read at delivery, so a cancel made after Send still replaces a reply that is already
        // built, and no file is written.
        if (sync->CancelRequested.load()) {
            HttpResponse cancelled;
            cancelled.Result = HttpResult::Cancelled;
            cancelled.Error = "cancelled";
            cancelled.Url = r.Url;
            cancelled.Attempts = r.Attempts;
            r = std::move(cancelled);
        } else if (!target.empty() && r.Ok()) {
            std::string error;
            if (WriteThroughTemporary(target, r.Body, error)) {
                r.DownloadedPath = target;
                // The hash is computed from the body in memory, so it must come before the clear
                // below.
                if (hash) {
                    Sha256 sha;
                    sha.Update(r.Body.data(), r.Body.size());
                    r.DownloadSha256 = sha.HexDigest();
                }
                r.Body.clear();
            } else {
                // No longer Ok from here on, so a growing file takes the Fail branch below.
                r.Result = HttpResult::DataProcessingError;
                r.Error = error;
            }
        }
        // The whole file at once: a reader of the growing file sees it begin, fill and end in one go.
        if (growing && r.Ok() && !r.DownloadedPath.empty()) {
            std::error_code ec;
            const auto size = std::filesystem::file_size(target, ec);
            growing->Begin(target);
            growing->Wrote(ec ? 0 : static_cast<int64_t>(size));
            growing->Finish();
        } else if (growing) {
            growing->Fail(r.Error.empty() ? "HTTP " + std::to_string(r.Status) : r.Error);
        }
        delivery->Complete(id, std::move(r));
    });
}

}  // namespace Engine
