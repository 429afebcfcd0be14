#pragma once

#include <array>
#include <optional>
#include <string>

namespace Engine {

// Small secrets (the saved login) encrypted at rest with XSalsa20-Poly1305 and a fresh random nonce per
// write. The key is 32 random bytes in `<folder>/protected.key` (0600, made on first use), or 64 hex
// characters from settings, in which case no key file is written. No key is built into the code.
// Each entry is one file in `<folder>/protected/`, named by a hash of the entry name, replaced atomically.
class ProtectedStorage {
public:
    ProtectedStorage() = default;
    ~ProtectedStorage();
    ProtectedStorage(const ProtectedStorage&) = delete;
    ProtectedStorage& operator=(const ProtectedStorage&) = delete;

    bool Open(const std::string& folder, const std::string& keyHex = "");
    bool IsOpen() const { return _open; }

    bool Set(const std::string& name, const std::string& value);
    // nullopt when absent, tampered with, or written under another key (the last two log a warning).
    std::optional<std::string> Get(const std::string& name);
    bool Has(const std::string& name);
    void Delete(const std::string& name);

    // The file an entry lives in; for tools and tests.
    std::string EntryPath(const std::string& name) const;
    static std::string KeyFileName() { return "protected.key"; }

private:
    using Key = std::array<unsigned char, 32>;

    bool LoadOrCreateKeyFile(const std::string& keyPath);
    bool ReadKeyFile(const std::string& keyPath);
    Key NameHash(const std::string& name) const;
    void Wipe();

    Key _key{};
    std::string _entryFolder;
    bool _open = false;
};

}  // namespace Engine
