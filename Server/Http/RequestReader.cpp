/*
 * Turns connection bytes into one HttpRequest in two stages: the head is gathered and checked as a
 * whole, then the body is parsed. Beast does the framing and enforces the size limits, and
 * CheckHead adds stricter rules while filling the request. All state sits in Impl, and a failure
 * sticks until Reset. After Done the caller takes the request and must call Reset before feeding
 * the next one.
 */
#include "Server/Http/RequestReader.h"

#include "Server/Http/HttpParser.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <algorithm>
#include <cctype>
#include <optional>

namespace Lumora::Server {
namespace {

namespace http = boost::beast::http;

using Parser = http::request_parser<http::string_body>;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Empty text is not a number here, and a list such as "5, 5" or a sign fails.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

struct RequestReader::Impl {
    size_t MaxHeader;
    size_t MaxBody;
    // A Beast parser reads a single message, so Start builds a new one in place for each request.
    std::optional<Parser> Beast;
    HttpRequest Request;
    std::string RawHead;
    bool HeadDone = false;
    bool Expect = false;
    // 0 while nothing has failed; otherwise the HTTP status to answer with, which also makes Feed
    // refuse more input.
    int Status = 0;

    void Start() {
        Beast.emplace();
        // The new parser has Beast's default limits, so ours must be set again before any bytes
        // reach it.
        Beast->header_limit(static_cast<std::uint32_t>(MaxHeader));
        Beast->body_limit(MaxBody);
        Request = HttpRequest{};
        RawHead.clear();
        HeadDone = false;
        Expect = false;
        Status = 0;
    }

    Result Fail(int status) {
        Status = status;
        // CheckHead may have stored the path already. Otherwise it is decoded into a local, so a
        // bad target leaves Request.Path empty.
        if (Request.Path.empty() && Beast) {
            // A path for the error page (an envelope under "/app"), when the request line made it that far.
            std::string path;
            if (HttpParser::TargetPath(std::string_view(Beast->get().target().data(), Beast->get().target().size()),
                                       path)) {
                Request.Path = std::move(path);
            }
        }
        return Result::Failed;
    }

    Result Fail(const boost::system::error_code& ec) {
        if (ec == http::error::header_limit) return Fail(431);
        if (ec == http::error::body_limit) return Fail(413);
        return Fail(400);
    }

    // What the library lets through and we do not; true when the head is acceptable.
    bool CheckHead(std::string_view raw) {
        const auto& message = Beast->get();
        if (!HttpParser::IsCleanHead(raw)) return false;
        // Beast packs the version as major times ten plus minor, so these are HTTP/1.1 and 1.0.
        if (message.version() != 11 && message.version() != 10) return false;
        auto target = message.target();
        const std::string_view line(target.data(), target.size());
        if (!HttpParser::TargetPath(line, Request.Path)) return false;
        if (const size_t query = line.find('?'); query != std::string_view::npos) {
            // For "/a?x=1" the '?' is at 2 and the query becomes "x=1", still encoded; TargetPath
            // has stored "/a".
            Request.Query = line.substr(query + 1);
        }
        Request.Method = std::string(message.method_string());
        int hosts = 0;
        for (const auto& field : message) {
            std::string name = Lower(std::string_view(field.name_string().data(), field.name_string().size()));
            std::string_view value(field.value().data(), field.value().size());
            if (name == "host") ++hosts;
            // One plain length and one plain "chunked": lists and other codings are read differently by others.
            if (name == "content-length" && !AllDigits(value)) return false;
            if (name == "transfer-encoding" && Lower(value) != "chunked") return false;
            if (name == "expect") {
                if (Lower(value) != "100-continue") return false;
                Expect = true;
            }
            Request.Headers.emplace_back(std::move(name), std::string(value));
        }
        // HTTP/1.1 needs exactly one Host and 1.0 may leave it out. Counting them catches a
        // repeated one in both.
        return message.version() == 10 ? hosts <= 1 : hosts == 1;
    }
};

RequestReader::RequestReader(size_t maxHeaderBytes, size_t maxBodyBytes) : _impl(std::make_unique<Impl>()) {
    _impl->MaxHeader = maxHeaderBytes;
    _impl->MaxBody = maxBodyBytes;
    _impl->Start();
}

RequestReader::~RequestReader() = default;

void RequestReader::Reset() {
    _impl->Start();
}

RequestReader::Result RequestReader::Feed(std::string_view in, size_t& used) {
    Impl& d = *_impl;
    used = 0;
    // After a failure the position in the stream is unknown, so nothing more is parsed and `used`
    // stays 0.
    if (d.Status) return Result::Failed;
    boost::system::error_code ec;
    if (!d.HeadDone) {
        // The parser may take the request line before the rest of the head has arrived; what it took is kept
        // for the checks on the whole head.
        size_t n = d.Beast->put(boost::asio::buffer(in.data(), in.size()), ec);
        d.RawHead.append(in.substr(0, n));
        used = n;
        in.remove_prefix(n);
        if (ec == http::error::need_more) return Result::NeedMore;
        if (ec) return d.Fail(ec);
        if (!d.Beast->is_header_done()) return Result::NeedMore;
        if (!d.CheckHead(d.RawHead)) return d.Fail(400);
        d.HeadDone = true;
        // Turned on only now: until here put() stops at the end of the head, which keeps body
        // bytes out of RawHead and leaves the body unread until the head is accepted.
        d.Beast->eager(true);
    }
    // Skipped for a request without a body, which is done with its head. Bytes beyond the end of
    // the message stay out of `used` and belong to the next request.
    while (!d.Beast->is_done() && !in.empty()) {
        size_t n = d.Beast->put(boost::asio::buffer(in.data(), in.size()), ec);
        used += n;
        in.remove_prefix(n);
        if (ec == http::error::need_more) break;
        if (ec) return d.Fail(ec);
        // A parser that takes nothing and reports nothing would otherwise loop here forever.
        if (n == 0) break;
    }
    if (!d.Beast->is_done()) return Result::NeedMore;
    // Moves the body out of the parser, so a second Feed without Reset would give an empty one.
    d.Request.Body = std::move(d.Beast->get().body());
    return Result::Done;
}

bool RequestReader::ExpectsContinue() const {
    // Turns false once the body is complete, so a client that sent it along with the head gets no
    // needless "100 Continue".
    return _impl->HeadDone && _impl->Expect && !_impl->Beast->is_done();
}

bool RequestReader::HeadDone() const {
    return _impl->HeadDone;
}

bool RequestReader::KeepAlive() const {
    // Beast decides from the version and the Connection header: 1.1 stays open unless told
    // "close", 1.0 closes unless told "keep-alive".
    return _impl->Beast->get().keep_alive();
}

HttpRequest& RequestReader::Request() {
    return _impl->Request;
}

int RequestReader::FailStatus() const {
    return _impl->Status;
}

const std::string& RequestReader::Path() const {
    return _impl->Request.Path;
}

}  // namespace Lumora::Server
