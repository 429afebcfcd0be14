#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// What a page says to the app by navigating to the message scheme: "<scheme>://<path>?<name>=<value>&...".
// Pages never reach the app any other way.
struct WebViewMessage {
    std::string Path;
    // Names and values percent-decoded ("+" stays a plus: these are not form posts); a name given twice keeps
    // its first value.
    std::map<std::string, std::string> Args;
    std::string RawMessage;

    // Nothing for a URL of another scheme (compared ignoring case) or one without "//" after the colon.
    static std::optional<WebViewMessage> Parse(std::string_view url, std::string_view scheme);
};

}  // namespace Engine
