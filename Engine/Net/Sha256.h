#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// SHA-256 fed in pieces, for bytes that pass by once (a download as it arrives, a file read in blocks).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(Sha256&&) noexcept;
    Sha256& operator=(Sha256&&) noexcept;

    // False once anything failed; the digest is then empty.
    bool Update(const void* data, size_t size);
    // Starts over with no bytes.
    void Reset();
    // Lower-case hex of the bytes so far; empty after a failure. The state is left as it was.
    std::string HexDigest() const;
    uint64_t Size() const { return _size; }

private:
    struct Context;
    std::unique_ptr<Context> _context;
    uint64_t _size = 0;
    bool _ok = true;
};

}  // namespace Engine
