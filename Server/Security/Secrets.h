#pragma once

#include <string>
#include <string_view>

namespace Lumora::Server {

// Random tokens and codes and the hashes they are kept under, all from libsodium.
class Secrets {
public:
    // Call once before any other function; false when libsodium cannot start (no entropy source).
    static bool Initialize();

    // 32 random bytes as 64 lowercase hex digits.
    static std::string NewToken();
    // `digits` uniformly random decimal digits (leading zeros kept).
    static std::string NewDigits(int digits);
    // SHA-256 as 64 lowercase hex digits.
    static std::string Sha256Hex(std::string_view data);
    // HMAC-SHA-256 of `data` under `key`, as 64 lowercase hex digits.
    static std::string HmacSha256Hex(std::string_view key, std::string_view data);
    // True when `text` is exactly `length` lowercase hex digits.
    static bool IsHex(std::string_view text, size_t length);
};

}  // namespace Lumora::Server
