/*
 * Escapes form fields, parses URLs through curl's own URL parser, recognises loopback hosts and
 * shortens URLs for logs. ParseUrl adds a check on the raw text to curl's result, because curl
 * accepts some spellings that are refused here. UrlForLog and LastPathSegment work on the text
 * alone, so they also take strings that would not parse. The functions share no state.
 */
#include "Engine/Net/Url.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>

namespace Engine {
namespace {

// Plain ASCII ranges, independent of the locale, so the bytes of a multi-byte UTF-8 character are
// not taken for letters.
bool KeptByForm(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c == '-' || c == '_' || c == '.' || c == '(' || c == ')' || c == '*' || c == '~';
}

std::string ToLowerAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// Owns one curl URL handle for the length of a parse.
struct UrlHandle {
    CURLU* u = curl_url();
    ~UrlHandle() { curl_url_cleanup(u); }
    // Copies the part into a string and frees curl's buffer. A part the URL does not have gives
    // nullopt, just as a failure does.
    std::optional<std::string> Get(CURLUPart part, unsigned int flags = 0) const {
        char* out = nullptr;
        if (curl_url_get(u, part, &out, flags) != CURLUE_OK || !out) return std::nullopt;
        std::string s(out);
        curl_free(out);
        return s;
    }
};

}  // namespace

std::string EscapeForm(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // The worst case is three characters for each input byte, so the loop does not reallocate.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // The unsigned type keeps bytes above 127 from turning into negative table indices below:
        // 0xC3 gives c >> 4 = 12 and c & 15 = 3, hence "%c3".
        auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (KeptByForm(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        out += EscapeForm(key);
        out += '=';
        out += EscapeForm(value);
    }
    return out;
}

std::optional<ParsedUrl> ParseUrl(std::string_view url) {
    // The handle reads C strings: an embedded NUL would silently cut the URL short.
    if (url.empty() || url.find('\0') != std::string_view::npos) return std::nullopt;
    UrlHandle h;
    if (!h.u) return std::nullopt;
    std::string text(url);
    // The flag lets curl accept schemes it has no transfer for, leaving the choice of allowed
    // schemes to the caller.
    if (curl_url_set(h.u, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return std::nullopt;

    ParsedUrl p;
    auto scheme = h.Get(CURLUPART_SCHEME);
    if (!scheme) return std::nullopt;
    p.Scheme = ToLowerAscii(*scheme);
    // The transfer layer takes one or three slashes after the scheme as two ("https:///app" goes to the host
    // "app"); a URL a reader would see without a host is refused rather than read that way. Only a file URL has
    // no authority.
    if (p.Scheme != "file") {
        const std::string_view rest = url.substr(scheme->size());
        if (!rest.starts_with("://") || rest.size() == 3 || rest[3] == '/') return std::nullopt;
    }
    // A file URL may have no host, which becomes an empty string instead of a failure.
    p.Host = ToLowerAscii(h.Get(CURLUPART_HOST).value_or(""));
    if (p.Host.size() >= 2 && p.Host.front() == '[' && p.Host.back() == ']')
        p.Host = p.Host.substr(1, p.Host.size() - 2);
    if (auto explicitPort = h.Get(CURLUPART_PORT)) {
        p.ExplicitPort = true;
        p.Port = std::atoi(explicitPort->c_str());
    } else if (auto defaultPort = h.Get(CURLUPART_PORT, CURLU_DEFAULT_PORT)) {
        p.Port = std::atoi(defaultPort->c_str());
    }
    auto path = h.Get(CURLUPART_PATH);
    p.Path = (path && !path->empty()) ? std::move(*path) : std::string(1, '/');
    p.Query = h.Get(CURLUPART_QUERY).value_or("");
    p.Normalized = h.Get(CURLUPART_URL).value_or(text);
    return p;
}

bool IsLoopbackHost(std::string_view host) {
    std::string h = ToLowerAscii(std::string(host));
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    // One trailing dot marks a fully qualified name, so "localhost." counts as "localhost".
    if (!h.empty() && h.back() == '.') h.pop_back();
    if (h == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) {
        if (std::memcmp(&v6, &in6addr_loopback, sizeof(v6)) == 0) return true;
        // An IPv4-mapped address is ten zero bytes, two 0xff bytes and the IPv4 address, so byte
        // 12 is its first octet, as in ::ffff:127.0.0.1.
        static const unsigned char mappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        return std::memcmp(v6.s6_addr, mappedPrefix, 12) == 0 && v6.s6_addr[12] == 127;
    }
    return false;
}

std::string LastPathSegment(std::string_view url) {
    size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::string UrlForLog(std::string_view url) {
    size_t hash = url.find('#');
    if (hash != std::string_view::npos) url = url.substr(0, hash);
    size_t question = url.find('?');
    std::string_view base = url.substr(0, question);
    std::string out;
    size_t schemeEnd = base.find("://");
    if (schemeEnd != std::string_view::npos) {
        size_t authorityStart = schemeEnd + 3;
        size_t authorityEnd = base.find('/', authorityStart);
        std::string_view authority =
            base.substr(authorityStart, authorityEnd == std::string_view::npos ? std::string_view::npos
                                                                               : authorityEnd - authorityStart);
        // The last "@" ends the user info, so a password that contains "@" is dropped whole.
        // Searching only the authority leaves an "@" in the path alone.
        size_t at = authority.rfind('@');
        out.append(base.substr(0, authorityStart));
        out.append(at == std::string_view::npos ? authority : authority.substr(at + 1));
        if (authorityEnd != std::string_view::npos) out.append(base.substr(authorityEnd));
    } else {
        out.append(base);
    }
    if (question == std::string_view::npos) return out;
    out += '?';
    std::string_view query = url.substr(question + 1);
    bool first = true;
    while (true) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        if (!first) out += '&';
        first = false;
        out.append(pair.substr(0, pair.find('=')));
        // A key written without "=" stays without one, so the log still tells "a" from "a=".
        if (pair.find('=') != std::string_view::npos) out += '=';
        if (amp == std::string_view::npos) break;
        query = query.substr(amp + 1);
    }
    return out;
}

}  // namespace Engine
