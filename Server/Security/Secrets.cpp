/*
 * Turns libsodium's random bytes and digests into text: hex for tokens and hashes, decimal for
 * codes. IsHex accepts the same lower-case form that the hex functions produce.
 */
#include "Server/Security/Secrets.h"

#include <sodium.h>

#include <array>

namespace Lumora::Server {
namespace {

template <size_t N>
std::string ToHex(const std::array<unsigned char, N>& bytes) {
    // The extra char is for the zero that sodium_bin2hex appends: 32 bytes need 65 chars and give
    // a string of 64.
    std::array<char, N * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    return std::string(hex.data(), N * 2);
}

}  // namespace

bool Secrets::Initialize() {
    return sodium_init() >= 0;
}

std::string Secrets::NewToken() {
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::array<char, 65> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    sodium_memzero(bytes.data(), bytes.size());
    return std::string(hex.data(), 64);
}

std::string Secrets::NewDigits(int digits) {
    std::string out;
    // randombytes_uniform has no modulo bias; a random byte modulo 10 would favour 0 to 5, as 256
    // leaves a remainder of 6.
    for (int i = 0; i < digits; ++i) out.push_back(static_cast<char>('0' + randombytes_uniform(10)));
    return out;
}

std::string Secrets::Sha256Hex(std::string_view data) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(data.data()), data.size());
    return ToHex(digest);
}

std::string Secrets::HmacSha256Hex(std::string_view key, std::string_view data) {
    // The streaming form takes a key of any length, while the one-call form expects exactly 32
    // bytes.
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> digest{};
    crypto_auth_hmacsha256_final(&state, digest.data());
    // The state is derived from the key, so it is wiped too.
    sodium_memzero(&state, sizeof state);
    return ToHex(digest);
}

bool Secrets::IsHex(std::string_view text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace Lumora::Server
