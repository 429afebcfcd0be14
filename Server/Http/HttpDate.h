#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lumora::Server {

// HTTP dates ("Sun, 06 Nov 1994 08:49:37 GMT") to and from Unix seconds.
class HttpDate {
public:
    static std::string Format(std::int64_t unixSeconds);
    // The preferred form only (what every current client sends); nullopt for anything else.
    static std::optional<std::int64_t> Parse(std::string_view text);
};

}  // namespace Lumora::Server
