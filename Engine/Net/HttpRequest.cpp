/*
 * Builds HTTP requests as plain values and decides whether a finished one may go out. The static
 * builders fill in method and URL, and those with a payload pass it through SetBody, which sets
 * bytes and content type together. URL and headers are stored as given, and since the fields are
 * public they can change after building. Refusal therefore judges the request as a whole, right
 * before it would be sent, and answers with a reason or an empty string.
 */
#include "Engine/Net/HttpRequest.h"

#include "Engine/Net/Url.h"

#include <random>
#include <strings.h>

namespace Engine {
namespace {

// Quotes a multipart name the way browsers do, so a name cannot end its header line or its quotes.
std::string QuotedPartName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '"') {
            out += "%22";
        } else if (c == '\r') {
            out += "%0D";
        } else if (c == '\n') {
            out += "%0A";
        } else {
            out += c;
        }
    }
    return out;
}

bool HasLineBreakOrNul(std::string_view s) {
    // The explicit length keeps the NUL in the search set; a view made from the bare literal would
    // end before it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

}  // namespace

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Delete:
            return "DELETE";
        case HttpMethod::Head:
            return "HEAD";
    }
    // Reached only by a value outside the enum, for instance one cast from an integer.
    return "GET";
}

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.Url = std::move(url);
    return r;
}

// A Get with a target file; an empty targetPath leaves it equal to a plain Get.
HttpRequest HttpRequest::Download(std::string url, std::string targetPath) {
    HttpRequest r = Get(std::move(url));
    r.DownloadTo = std::move(targetPath);
    return r;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string_view json, std::string contentType) {
    HttpRequest r;
    r.Method = HttpMethod::Post;
    r.Url = std::move(url);
    r.SetBody(json, std::move(contentType));
    return r;
}

HttpRequest HttpRequest::PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields) {
    HttpRequest r;
    r.Method = HttpMethod::Post;
    r.Url = std::move(url);
    r.SetBody(EncodeForm(fields), "application/x-www-form-urlencoded");
    return r;
}

// Each part is a delimiter line, its headers, a blank line and the raw value. The whole body is
// built in memory, so a large file is held there too.
HttpRequest HttpRequest::PostMultipart(std::string url, const std::vector<MultipartField>& fields) {
    static const char* hex = "0123456789abcdef";
    std::random_device rd;
    std::string boundary = "----LumoraForm";
    for (int i = 0; i < 4; ++i) {
        unsigned v = rd();
        // Each draw gives eight hex digits, lowest four bits first: 0x1234abcd becomes "dcba4321".
        // Four draws make 32 digits, which makes a clash with the content of a part practically
        // impossible.
        for (int k = 0; k < 8; ++k) boundary += hex[(v >> (k * 4)) & 15];
    }
    std::string body;
    for (const auto& f : fields) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + QuotedPartName(f.Name) + "\"";
        if (!f.FileName.empty()) body += "; filename=\"" + QuotedPartName(f.FileName) + "\"";
        body += "\r\n";
        // A content type that could break out of its line is left out, and the part is sent
        // without one.
        if (!f.ContentType.empty() && !HasLineBreakOrNul(f.ContentType))
            body += "Content-Type: " + f.ContentType + "\r\n";
        // The blank line ends the part's headers and is needed even when there is no Content-Type.
        body += "\r\n";
        body += f.Value;
        // This line break belongs to the next delimiter, so the receiver does not count it as part
        // of the value.
        body += "\r\n";
    }
    // The two trailing dashes mark the end. With no fields this line is the whole body.
    body += "--" + boundary + "--\r\n";
    HttpRequest r;
    r.Method = HttpMethod::Post;
    r.Url = std::move(url);
    r.SetBody(body, "multipart/form-data; boundary=" + boundary);
    return r;
}

HttpRequest& HttpRequest::SetHeader(std::string name, std::string value) {
    for (auto& h : Headers) {
        if (strcasecmp(h.Name.c_str(), name.c_str()) == 0) {
            h.Value = std::move(value);
            return *this;
        }
    }
    Headers.push_back({std::move(name), std::move(value)});
    return *this;
}

// Copies the bytes, so the view need not outlive the call. An earlier body and content type are
// both replaced.
HttpRequest& HttpRequest::SetBody(std::string_view bytes, std::string contentType) {
    Body.assign(bytes.begin(), bytes.end());
    ContentType = std::move(contentType);
    return *this;
}

// Checks run in a fixed order and the first failure is reported, so a bad URL hides a bad header.
std::string HttpRequest::Refusal() const {
    auto parsed = ParseUrl(Url);
    if (!parsed) return "URL refused: not an absolute URL";
    if (parsed->Scheme != "http" && parsed->Scheme != "https") {
        return "URL refused: scheme \"" + parsed->Scheme + "\" is not allowed (only http and https)";
    }
    if (parsed->Host.empty()) return "URL refused: no host";
    if (parsed->Scheme == "http" && !AllowPlainHttp && !IsLoopbackHost(parsed->Host)) {
        return "URL refused: plain http to " + parsed->Host +
               " (use https; only loopback hosts and hash-checked downloads may use http)";
    }
    for (const auto& h : Headers) {
        // Only the name goes into the message: header values may be secrets.
        if (h.Name.empty() || h.Name.find(':') != std::string::npos || HasLineBreakOrNul(h.Name) ||
            h.Name.find(' ') != std::string::npos) {
            return "header refused: invalid header name";
        }
        // The name has passed the check above, so it can be quoted in the message without breaking
        // its line.
        if (HasLineBreakOrNul(h.Value)) return "header refused: line break in the value of " + h.Name;
    }
    // The content type is kept apart from Headers, so the loop above has not seen it.
    if (HasLineBreakOrNul(ContentType)) return "header refused: line break in the content type";
    return {};
}

}  // namespace Engine
