#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The value of one hexadecimal digit (either case); -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Lower-case hex of `size` bytes.
std::string ToHex(const uint8_t* data, size_t size);

// Decodes %XX escapes of `text` into `out`. False, with `out` unspecified, for a '%' not followed by two hex digits
// and for "%00": a decoded NUL would cut a path short wherever it is handed on.
bool PercentDecode(std::string_view text, std::string& out);

}  // namespace Engine
