#pragma once

#include <optional>
#include <string>

namespace Lumora::Content {

// Where the package signing key comes from: a key file, the environment, or a development key kept beside (never
// inside) the output folder. The secret itself never appears in a message.
class ContentSigningKey {
public:
    static constexpr const char* kEnvironmentVariable = "LUMORA_CONTENT_SIGNING_KEY";

    struct Source {
        std::string SecretKeyHex;
        std::string Description;  // "key file <path>", "LUMORA_CONTENT_SIGNING_KEY", ...
        bool Generated = false;   // a development key was made just now
    };

    // "<outDir>/../content-signing.key", from the absolute, normalised output folder.
    static std::string DevelopmentKeyPath(const std::string& outDir);

    // `keyFile` when given, else `environmentValue` when set, else the development key file (made on first use,
    // mode 0600). nullopt with `error` when a key is unreadable or not a valid Ed25519 secret key.
    static std::optional<Source> Resolve(const std::string& keyFile, const std::optional<std::string>& environmentValue,
                                         const std::string& developmentKeyPath, std::string* error);

    // The hex secret in a file (surrounding white space ignored), checked to be a usable signing key.
    static std::optional<std::string> ReadKeyFile(const std::string& path, std::string* error);
    static bool IsValidSecretKey(const std::string& secretKeyHex);
};

}  // namespace Lumora::Content
