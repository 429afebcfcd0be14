#include "Server/Http/HttpParser.h"

#include "Engine/Core/Hex.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Lumora::Server {
namespace {

constexpr size_t kMaxHeaders = 100;

bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool HasToken(std::string_view list, std::string_view token) {
    std::string lower = Lower(list);
    size_t start = 0;
    while (start <= lower.size()) {
        size_t comma = lower.find(',', start);
        if (comma == std::string::npos) comma = lower.size();
        if (Trim(std::string_view(lower).substr(start, comma - start)) == token) return true;
        start = comma + 1;
    }
    return false;
}

}  // namespace

HttpParser::Result HttpParser::ParseHead(std::string_view in, size_t maxHeader, Head& head) {
    size_t end = in.find("\r\n\r\n");
    if (end == std::string_view::npos) return in.size() > maxHeader ? Result::TooLarge : Result::NeedMore;
    if (end + 4 > maxHeader) return Result::TooLarge;
    head = Head{};
    head.Size = end + 4;
    std::string_view text = in.substr(0, end + 2);

    size_t lineEnd = text.find("\r\n");
    std::string_view line = text.substr(0, lineEnd);
    size_t sp1 = line.find(' ');
    size_t sp2 = line.rfind(' ');
    if (sp1 == std::string_view::npos || sp2 == sp1) return Result::Bad;
    std::string_view method = line.substr(0, sp1);
    std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string_view version = line.substr(sp2 + 1);
    if (method.empty() || !std::all_of(method.begin(), method.end(), IsTokenChar)) return Result::Bad;
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return Result::Bad;
    if (target.find(' ') != std::string_view::npos || target.empty()) return Result::Bad;
    // Absolute form ("http://host/path") is reduced to its path; the host is not ours to check.
    if (target.front() != '/') {
        size_t scheme = target.find("://");
        if (scheme == std::string_view::npos) return Result::Bad;
        size_t slash = target.find('/', scheme + 3);
        target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
    }
    std::string_view rawPath = target.substr(0, target.find('?'));
    if (!DecodePath(rawPath, head.Request.Path)) return Result::Bad;
    head.Request.Method = std::string(method);
    head.KeepAlive = version == "HTTP/1.1";

    bool hasLength = false;
    bool hasEncoding = false;
    size_t pos = lineEnd + 2;
    while (pos < text.size()) {
        size_t next = text.find("\r\n", pos);
        std::string_view field = text.substr(pos, next - pos);
        pos = next + 2;
        // Folded continuation lines are obsolete and a known way to disagree with proxies.
        if (field.empty() || field.front() == ' ' || field.front() == '\t') return Result::Bad;
        size_t colon = field.find(':');
        if (colon == std::string_view::npos || colon == 0) return Result::Bad;
        std::string_view name = field.substr(0, colon);
        if (!std::all_of(name.begin(), name.end(), IsTokenChar)) return Result::Bad;
        if (head.Request.Headers.size() >= kMaxHeaders) return Result::TooLarge;
        std::string lowerName = Lower(name);
        std::string_view value = Trim(field.substr(colon + 1));
        if (lowerName == "content-length") {
            std::uint64_t length = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (ec != std::errc() || p != value.data() + value.size()) return Result::Bad;
            if (hasLength && length != head.ContentLength) return Result::Bad;
            hasLength = true;
            head.ContentLength = length;
        } else if (lowerName == "transfer-encoding") {
            if (hasEncoding || Lower(value) != "chunked") return Result::Bad;
            hasEncoding = true;
            head.Chunked = true;
        } else if (lowerName == "connection") {
            if (HasToken(value, "close")) head.KeepAlive = false;
            if (HasToken(value, "keep-alive")) head.KeepAlive = true;
        } else if (lowerName == "expect") {
            if (Lower(value) != "100-continue") return Result::Bad;
            head.ExpectContinue = true;
        }
        head.Request.Headers.emplace_back(std::move(lowerName), std::string(value));
    }
    if (hasLength && hasEncoding) return Result::Bad;
    return Result::Done;
}

HttpParser::Result HttpParser::DecodeChunked(std::string_view in, size_t maxBody, std::string& body, size_t& consumed) {
    body.clear();
    size_t pos = 0;
    for (;;) {
        size_t lineEnd = in.find("\r\n", pos);
        if (lineEnd == std::string_view::npos) return in.size() - pos > 64 ? Result::Bad : Result::NeedMore;
        std::string_view sizeText = in.substr(pos, lineEnd - pos);
        sizeText = sizeText.substr(0, sizeText.find(';'));
        if (sizeText.empty() || sizeText.size() > 8) return Result::Bad;
        std::uint64_t size = 0;
        for (char c : sizeText) {
            int v = Engine::HexDigitValue(c);
            if (v < 0) return Result::Bad;
            size = size * 16 + static_cast<std::uint64_t>(v);
        }
        pos = lineEnd + 2;
        if (size == 0) {
            // Trailer fields, then the blank line.
            for (;;) {
                size_t end = in.find("\r\n", pos);
                if (end == std::string_view::npos) return Result::NeedMore;
                bool blank = end == pos;
                pos = end + 2;
                if (blank) {
                    consumed = pos;
                    return Result::Done;
                }
            }
        }
        if (body.size() + size > maxBody) return Result::TooLarge;
        if (in.size() < pos + size + 2) return Result::NeedMore;
        body.append(in.substr(pos, size));
        if (in.substr(pos + size, 2) != "\r\n") return Result::Bad;
        pos += size + 2;
    }
}

bool HttpParser::DecodePath(std::string_view raw, std::string& out) {
    // A NUL, escaped or not, would cut the path short where it meets the file system.
    return Engine::PercentDecode(raw, out) && out.find('\0') == std::string::npos;
}

const char* HttpParser::Reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 206:
            return "Partial Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 416:
            return "Range Not Satisfiable";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace Lumora::Server
