#include "Engine/Platform/WebViewMessage.h"

#include <cctype>

namespace Engine {
namespace {

// Gives -1 for a character that is not a hex digit, which Decode takes as a sign to copy the "%"
// literally.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%" not followed by two hex digits stays as it is.
std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Steps over the two digits so that decoding happens once: "%2541" becomes "%41",
                // not "A".
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<WebViewMessage> WebViewMessage::Parse(std::string_view url, std::string_view scheme) {
    const size_t colon = url.find(':');
    if (scheme.empty() || colon == std::string_view::npos || !SameIgnoringCase(url.substr(0, colon), scheme)) {
        return std::nullopt;
    }
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return std::nullopt;
    rest.remove_prefix(2);
    // The fragment goes first, so a "?" inside it is not taken for the start of the query.
    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    const size_t question = rest.find('?');
    std::string_view path = rest.substr(0, question);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);

    WebViewMessage message;
    message.RawMessage = std::string(url);
    message.Path = Decode(path);
    if (question == std::string_view::npos) return message;
    std::string_view query = rest.substr(question + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        // Skips the gaps left by "&&" or a trailing "&".
        if (pair.empty()) continue;
        // Splits at the first "=": "a=b=c" gives a the value "b=c", and a bare "a" gives it an
        // empty one.
        const size_t eq = pair.find('=');
        const std::string name = Decode(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
        message.Args.emplace(name, value);
    }
    return message;
}

}  // namespace Engine
