/*
 * Names results for messages and looks up reply headers. Both lookups scan in arrival order, so a
 * repeated header is found at its first occurrence.
 */
#include "Engine/Net/HttpResponse.h"

#include <strings.h>

namespace Engine {

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::Timeout:
            return "Timeout";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
        case HttpResult::Cancelled:
            return "Cancelled";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

const char* HttpTimeoutName(HttpTimeout timeout) {
    switch (timeout) {
        case HttpTimeout::None:
            return "none";
        case HttpTimeout::Connect:
            return "connect";
        case HttpTimeout::Total:
            return "total";
        case HttpTimeout::Stalled:
            return "stalled";
    }
    return "none";
}

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& h : Headers) {
        // Lengths are compared first because strncasecmp looks at only that many characters:
        // without this, "Content" would match "Content-Type". It also works on a view that has no
        // terminating NUL.
        if (h.Name.size() == name.size() && strncasecmp(h.Name.data(), name.data(), name.size()) == 0) return h.Value;
    }
    return {};
}

// Tells an absent header from one with an empty value, which Header reports alike.
bool HttpResponse::HasHeader(std::string_view name) const {
    for (const auto& h : Headers) {
        if (h.Name.size() == name.size() && strncasecmp(h.Name.data(), name.data(), name.size()) == 0) return true;
    }
    return false;
}

}  // namespace Engine
