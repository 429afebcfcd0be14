#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// UTF-8 helpers for the text widgets. Malformed bytes decode as U+FFFD one byte at a time, so a broken string
// still measures and edits predictably instead of swallowing the rest of the text.
class Utf8 {
public:
    // Decodes the code point at `pos` and moves `pos` past it; `pos` must be below text.size().
    static char32_t Next(std::string_view text, size_t& pos);
    static std::u32string Decode(std::string_view text);
    static void Append(std::string& out, char32_t cp);
    static std::string Encode(std::u32string_view text);
    static size_t Length(std::string_view text);
    // Drops the last code point (backspace); no-op on an empty string.
    static void PopBack(std::string& text);
    // The first `count` code points.
    static std::string Prefix(std::string_view text, size_t count);
    // The text cut into its code points, each as its own bytes (a malformed byte on its own), in order.
    static std::vector<std::string> Split(std::string_view text);
};

}  // namespace Engine
