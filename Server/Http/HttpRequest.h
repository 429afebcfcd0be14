#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lumora::Server {

// One request as the transports hand it to the application, whichever of them read it.
struct HttpRequest {
    std::string Method;
    // Percent-decoded path without the query, e.g. "/app/login".
    std::string Path;
    // The raw query after '?', not decoded (empty without one).
    std::string Query;
    // Names in lower case, in arrival order.
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    std::string RemoteAddress;

    // The first header of that (lower-case) name, or null.
    const std::string* Header(std::string_view lowerName) const {
        for (const auto& [name, value] : Headers) {
            if (name == lowerName) return &value;
        }
        return nullptr;
    }
    std::string HeaderOr(std::string_view lowerName, std::string fallback = {}) const {
        const std::string* value = Header(lowerName);
        return value ? *value : std::move(fallback);
    }
};

}  // namespace Lumora::Server
