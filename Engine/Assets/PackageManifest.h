#pragma once

#include "Engine/Core/Hex.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What one version of an asset package holds: its content-addressed data files (name = SHA-256 of the bytes
// plus an extension) and its scenes, each with the files it is built from. The manifest text is signed; its
// version and file names are checked before they become paths or keys.
struct PackageManifest {
    struct File {
        std::string name;
        uint64_t size = 0;
        std::string sha256;
    };
    struct SceneEntry {
        std::string path;  // e.g. "HotUpdate/FineRivozo/BallEvasion.scene"
        std::vector<std::string> files;
    };

    std::string package;
    std::string version;
    std::string appVersion;
    std::vector<File> files;
    std::vector<SceneEntry> scenes;

    static std::optional<PackageManifest> Parse(std::string_view json, std::string* error = nullptr);
    std::string ToJson() const;
    const SceneEntry* FindScene(std::string_view path) const;
    const File* FindFile(std::string_view name) const;
    uint64_t TotalBytes() const;

    // 1 to 64 of A-Z a-z 0-9 . _ - and not only dots.
    static bool IsValidVersion(std::string_view version);
    // A package name: 1 to 64 of A-Z a-z 0-9 _ -.
    static bool IsValidPackageName(std::string_view name);
    // 64 lower-case hex digits, ".", 1 to 8 of a-z 0-9.
    static bool IsValidFileName(std::string_view name);
};

// Ed25519 (libsodium) detached signatures over manifest bytes; keys and signatures as lower-case hex.
class PackageSigner {
public:
    struct KeyPair {
        std::string publicKeyHex;
        std::string secretKeyHex;
    };
    static KeyPair Generate();
    static std::string Sign(std::string_view message, const std::string& secretKeyHex);
    static bool Verify(std::string_view message, std::string_view signatureHex, const std::string& publicKeyHex);
    static std::string PublicKeyOf(const std::string& secretKeyHex);
};

std::string Sha256Hex(const uint8_t* data, size_t size);
inline std::string Sha256Hex(const std::vector<uint8_t>& bytes) {
    return Sha256Hex(bytes.data(), bytes.size());
}
bool FromHex(std::string_view hex, std::vector<uint8_t>& out);

}  // namespace Engine
