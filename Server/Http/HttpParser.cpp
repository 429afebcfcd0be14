#include "Server/Http/HttpParser.h"

#include "Engine/Core/Hex.h"

namespace Lumora::Server {

bool HttpParser::IsCleanHead(std::string_view head) {
    bool lineStart = true;
    bool firstLine = true;
    for (size_t i = 0; i < head.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(head[i]);
        if (c == '\r') {
            if (i + 1 >= head.size() || head[i + 1] != '\n') return false;
            ++i;
            lineStart = true;
            firstLine = false;
            continue;
        }
        if (c == '\n' || c == 0x7f || (c < 0x20 && c != '\t')) return false;
        // Folded continuation lines are obsolete and a known way to disagree with proxies.
        if (lineStart && !firstLine && (c == ' ' || c == '\t')) return false;
        lineStart = false;
    }
    return true;
}

bool HttpParser::TargetPath(std::string_view target, std::string& path) {
    if (target.empty()) return false;
    // Absolute form ("http://host/path") is reduced to its path; the host is not ours to check.
    if (target.front() != '/') {
        size_t scheme = target.find("://");
        if (scheme == std::string_view::npos) return false;
        size_t slash = target.find('/', scheme + 3);
        target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
    }
    return DecodePath(target.substr(0, target.find('?')), path);
}

bool HttpParser::DecodePath(std::string_view raw, std::string& out) {
    // A NUL, escaped or not, would cut the path short where it meets the file system.
    return Engine::PercentDecode(raw, out) && out.find('\0') == std::string::npos;
}

}  // namespace Lumora::Server
