#pragma once

#include "Server/Http/HttpRequest.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Lumora::Server {

// HTTP/1.1 request framing, strict where leniency lets one request be read two ways (smuggling).
class HttpParser {
public:
    enum class Result { NeedMore, Done, Bad, TooLarge };

    struct Head {
        HttpRequest Request;
        // Bytes up to and including the blank line.
        size_t Size = 0;
        bool Chunked = false;
        std::uint64_t ContentLength = 0;
        bool KeepAlive = true;
        bool ExpectContinue = false;
    };

    // Parses the request line and headers at the start of `in`. NeedMore until the blank line has arrived
    // (TooLarge when it has not within `maxHeader` bytes); Bad for anything malformed or ambiguous.
    static Result ParseHead(std::string_view in, size_t maxHeader, Head& head);

    // Decodes a chunked body that starts at `in` into `body`; `consumed` is its size on the wire (trailer
    // included) once Done. TooLarge as soon as the decoded size passes `maxBody`.
    static Result DecodeChunked(std::string_view in, size_t maxBody, std::string& body, size_t& consumed);

    // %XX decoding of a path; false for a bad escape or a NUL byte.
    static bool DecodePath(std::string_view raw, std::string& out);

    static const char* Reason(int status);
};

}  // namespace Lumora::Server
