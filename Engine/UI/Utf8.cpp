/*
 * Converts between UTF-8 bytes and code points. Reading goes through Next, which moves at least
 * one byte on each call, so the loops in Decode, Length, PopBack, Prefix and Split end on
 * malformed text too and agree on where each piece starts.
 */
#include "Engine/UI/Utf8.h"

namespace Engine {

char32_t Utf8::Next(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // The last byte needed sits at pos + extra. A three-byte sequence at 0 in a two-byte text
    // gives 0 + 2 >= 2, so it is cut off.
    if (pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is consumed: E2 41 42 reads as U+FFFD, then A, then B.
            ++pos;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so this is enough room.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) out.push_back(Next(text, pos));
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) Append(out, cp);
    return out;
}

size_t Utf8::Length(std::string_view text) {
    size_t n = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        Next(text, pos);
        ++n;
    }
    return n;
}

void Utf8::PopBack(std::string& text) {
    if (text.empty()) return;
    // Walked from the front, so the cut falls where Next would split, even after malformed bytes.
    size_t pos = 0;
    size_t last = 0;
    while (pos < text.size()) {
        last = pos;
        Next(text, pos);
    }
    text.resize(last);
}

std::string Utf8::Prefix(std::string_view text, size_t count) {
    size_t pos = 0;
    // A count beyond the end gives the whole text.
    for (size_t i = 0; i < count && pos < text.size(); ++i) Next(text, pos);
    return std::string(text.substr(0, pos));
}

std::vector<std::string> Utf8::Split(std::string_view text) {
    std::vector<std::string> pieces;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        Next(text, pos);
        pieces.emplace_back(text.substr(start, pos - start));
    }
    return pieces;
}

}  // namespace Engine
