#include "Engine/Net/Sha256.h"

#include "Engine/Core/Hex.h"

#include <openssl/evp.h>

namespace Engine {

// OpenSSL's digest uses the CPU's SHA instructions where there are any: several times libsodium's speed, and every
// downloaded package byte goes through here.
struct Sha256::Context {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : _context(std::make_unique<Context>()) {
    Reset();
}

Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Reset() {
    _size = 0;
    _ok = _context->md && EVP_DigestInit_ex(_context->md, EVP_sha256(), nullptr) == 1;
}

bool Sha256::Update(const void* data, size_t size) {
    if (!_ok) return false;
    _ok = EVP_DigestUpdate(_context->md, data, size) == 1;
    _size += size;
    return _ok;
}

std::string Sha256::HexDigest() const {
    if (!_ok) return {};
    // Finishing consumes a context; a copy keeps this one open for more bytes.
    EVP_MD_CTX* copy = EVP_MD_CTX_new();
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    const bool done = copy && EVP_MD_CTX_copy_ex(copy, _context->md) == 1 &&
                      EVP_DigestFinal_ex(copy, digest, &length) == 1 && length == 32;
    EVP_MD_CTX_free(copy);
    if (!done) return {};
    return ToHex(digest, length);
}

}  // namespace Engine
