#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A URL split into its parts, as the transfer layer itself reads it (so a host that passes a check here is the
// host that gets connected to).
struct ParsedUrl {
    std::string Scheme;  // lower case: "http", "https", "ftp", ...
    std::string Host;    // lower case; an IPv6 address without its brackets
    int Port = 0;        // the explicit port, else the scheme's default (0 when the scheme has none)
    bool ExplicitPort = false;
    std::string Path;        // "/" when the URL has none
    std::string Query;       // without the "?"; empty when none
    std::string Normalized;  // the whole URL as it will be requested
};

// Form-style escaping of one query or form value: its UTF-8 bytes, a blank as "+", control bytes, bytes above
// 126 and the reserved characters as "%" and two lower-case hex digits. Kept as they are: A-Z a-z 0-9 and
// - _ . ( ) * ~
std::string EscapeForm(std::string_view text);

// "k1=v1&k2=v2" with keys and values escaped by EscapeForm (an application/x-www-form-urlencoded body).
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

// Nothing for a text that is no absolute URL with a scheme, or (but for file URLs) has no "//" authority as written.
// Any scheme parses; callers decide what they allow.
std::optional<ParsedUrl> ParseUrl(std::string_view url);

// 127.0.0.0/8, ::1 (also IPv4-mapped), "localhost". Names are not resolved: only literal addresses and
// "localhost" count.
bool IsLoopbackHost(std::string_view host);

// Everything after the URL's last "/", a query included ("http://h/a/b.png?v=2" gives "b.png?v=2"). The URL
// file cache names its files this way; the text is not yet a safe file name.
std::string LastPathSegment(std::string_view url);

// The URL as a log line may show it: no user info, no fragment, and query keys without their values
// ("https://h/p?token=&page=").
std::string UrlForLog(std::string_view url);

}  // namespace Engine
