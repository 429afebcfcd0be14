#pragma once

#include <string>
#include <string_view>

namespace Lumora::Server {

// Checks on a request the HTTP library accepts but we refuse, because leniency there lets one request be read
// two ways (smuggling) or lets bytes through that a log or a file name must never see.
class HttpParser {
public:
    // The raw head up to and including the blank line: every line ends in CR LF, no bare CR or LF, no NUL or
    // other control byte but HTAB, no folded continuation line.
    static bool IsCleanHead(std::string_view head);

    // The path of a request target ("/a%20b?x=1" or "http://host/a"), %XX-decoded and without the query; false for
    // a bad escape, a NUL byte or a target of neither form.
    static bool TargetPath(std::string_view target, std::string& path);

    // %XX decoding of a path; false for a bad escape or a NUL byte.
    static bool DecodePath(std::string_view raw, std::string& out);
};

}  // namespace Lumora::Server
