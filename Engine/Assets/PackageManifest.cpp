/*
 * Turns manifest text into a checked PackageManifest and back, and signs and verifies that text
 * with libsodium. Parse hands out a manifest only after its names, file references and JSON types
 * have passed, so the lookups can work on plain vectors without further checks. Signatures cover
 * exact bytes: the string from ToJson has to be signed and stored unchanged, and Verify needs the
 * text as received, not a re-serialised copy. Keys, signatures and digests travel as hex and
 * become raw bytes only around the libsodium calls.
 */
#include "Engine/Assets/PackageManifest.h"

#include "Engine/Core/Hex.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <algorithm>

namespace Engine {
namespace {

// Returns false so that a bool function can report and leave in one statement; a null `error` just
// drops the text.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The function-local static runs sodium_init once, even with several threads calling. It returns 1
// when the library was already initialised, hence the test for >= 0.
bool EnsureSodium() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

bool AllOf(std::string_view s, bool (*ok)(char)) {
    return std::all_of(s.begin(), s.end(), ok);
}

}  // namespace

// An odd length is refused before `out` is touched, but a bad digit further on leaves the bytes
// decoded so far in it, so use `out` only after true.
bool FromHex(std::string_view hex, std::vector<uint8_t>& out) {
    if (hex.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigitValue(hex[i]), lo = HexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // The first digit is the high half: "1f" gives 1 * 16 + 15 = 31.
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

std::string Sha256Hex(const uint8_t* data, size_t size) {
    EnsureSodium();
    uint8_t digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, data, size);
    return ToHex(digest, sizeof(digest));
}

bool PackageManifest::IsValidVersion(std::string_view v) {
    if (v.empty() || v.size() > 64) return false;
    // The character set below allows dots, so "." and ".." would pass it, and as a path component
    // those mean the current or parent folder.
    if (AllOf(v, [](char c) { return c == '.'; })) return false;
    return AllOf(v, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

bool PackageManifest::IsValidPackageName(std::string_view n) {
    if (n.empty() || n.size() > 64) return false;
    return AllOf(n, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The length limits are 64 digits, the dot and 1 to 8 extension characters: 64 + 1 + 1 = 66 and 64
// + 1 + 8 = 73. Checking the size first also keeps n[64] and both substr calls in range.
bool PackageManifest::IsValidFileName(std::string_view n) {
    if (n.size() < 66 || n.size() > 73 || n[64] != '.') return false;
    auto hash = n.substr(0, 64), ext = n.substr(65);
    return AllOf(hash, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }) && !ext.empty() &&
           AllOf(ext, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

std::optional<PackageManifest> PackageManifest::Parse(std::string_view text, std::string* error) {
    // With exceptions turned off here, bad syntax comes back as a discarded value; the try block
    // below deals with missing keys and wrong types, which at() and get() report by throwing.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Fail(error, "manifest is not a JSON object");
        return std::nullopt;
    }
    PackageManifest m;
    try {
        m.package = j.at("package").get<std::string>();
        m.version = j.at("version").get<std::string>();
        // The one optional key: when absent it becomes an empty string, though a value of the
        // wrong type still throws.
        m.appVersion = j.value("appVersion", std::string());
        for (const auto& f : j.at("files")) {
            File file{f.at("name").get<std::string>(), f.at("size").get<uint64_t>(), f.at("sha256").get<std::string>()};
            // The order matters: a valid name has at least 66 characters, so compare cannot start
            // out of range. It yields 0 only if sha256 is exactly the name's first 64 characters,
            // which ties the two fields together.
            if (!IsValidFileName(file.name) || file.name.compare(0, 64, file.sha256) != 0) {
                Fail(error, "manifest names a bad file '" + file.name + "'");
                return std::nullopt;
            }
            if (m.FindFile(file.name)) {
                Fail(error, "manifest lists '" + file.name + "' twice");
                return std::nullopt;
            }
            m.files.push_back(std::move(file));
        }
        // Scenes are read after the files because each name is looked up in m.files, which must be
        // complete by then.
        for (const auto& s : j.at("scenes")) {
            SceneEntry scene{s.at("path").get<std::string>(), {}};
            for (const auto& f : s.at("files")) {
                std::string name = f.get<std::string>();
                if (!m.FindFile(name)) {
                    Fail(error, "scene '" + scene.path + "' needs a file the manifest does not list");
                    return std::nullopt;
                }
                scene.files.push_back(std::move(name));
            }
            m.scenes.push_back(std::move(scene));
        }
    } catch (const std::exception& e) {
        Fail(error, std::string("malformed manifest: ") + e.what());
        return std::nullopt;
    }
    if (!IsValidPackageName(m.package)) {
        Fail(error, "bad package name in manifest");
        return std::nullopt;
    }
    if (!IsValidVersion(m.version)) {
        Fail(error, "bad version in manifest");
        return std::nullopt;
    }
    return m;
}

std::string PackageManifest::ToJson() const {
    nlohmann::ordered_json j;
    j["package"] = package;
    j["version"] = version;
    j["appVersion"] = appVersion;
    // Starting from an explicit array makes an empty list come out as [] instead of null.
    j["files"] = nlohmann::ordered_json::array();
    for (const File& f : files) j["files"].push_back({{"name", f.name}, {"size", f.size}, {"sha256", f.sha256}});
    j["scenes"] = nlohmann::ordered_json::array();
    for (const SceneEntry& s : scenes) j["scenes"].push_back({{"path", s.path}, {"files", s.files}});
    // ordered_json keeps the keys in insertion order. Changing that order or the indent of 1
    // changes the bytes, and with them the signature.
    return j.dump(1);
}

const PackageManifest::SceneEntry* PackageManifest::FindScene(std::string_view path) const {
    for (const SceneEntry& s : scenes) {
        if (s.path == path) return &s;
    }
    return nullptr;
}

// Linear search; the pointer goes into `files`, so it dies with the manifest or when the vector
// reallocates.
const PackageManifest::File* PackageManifest::FindFile(std::string_view name) const {
    for (const File& f : files) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

uint64_t PackageManifest::TotalBytes() const {
    uint64_t total = 0;
    for (const File& f : files) total += f.size;
    return total;
}

PackageSigner::KeyPair PackageSigner::Generate() {
    EnsureSodium();
    uint8_t pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    KeyPair kp{ToHex(pk, sizeof(pk)), ToHex(sk, sizeof(sk))};
    // Wipes the raw key from the stack with a call the compiler may not optimise away; the caller
    // now holds the key as hex in the KeyPair.
    sodium_memzero(sk, sizeof(sk));
    return kp;
}

// Returns an empty string when the key is not hex of the right length, which callers must test
// for. The length check comes before signing because libsodium reads a fixed number of bytes from
// the pointer.
std::string PackageSigner::Sign(std::string_view message, const std::string& secretKeyHex) {
    EnsureSodium();
    std::vector<uint8_t> sk;
    if (!FromHex(secretKeyHex, sk) || sk.size() != crypto_sign_SECRETKEYBYTES) return {};
    uint8_t sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const uint8_t*>(message.data()), message.size(), sk.data());
    sodium_memzero(sk.data(), sk.size());
    return ToHex(sig, sizeof(sig));
}

bool PackageSigner::Verify(std::string_view message, std::string_view signatureHex, const std::string& publicKeyHex) {
    EnsureSodium();
    std::vector<uint8_t> sig, pk;
    // A signature read from a text file may end in a newline or spaces, which would otherwise make
    // the hex decoding fail.
    while (!signatureHex.empty() &&
           (signatureHex.back() == '\n' || signatureHex.back() == '\r' || signatureHex.back() == ' ')) {
        signatureHex.remove_suffix(1);
    }
    if (!FromHex(signatureHex, sig) || sig.size() != crypto_sign_BYTES) return false;
    if (!FromHex(publicKeyHex, pk) || pk.size() != crypto_sign_PUBLICKEYBYTES) return false;
    return crypto_sign_verify_detached(sig.data(), reinterpret_cast<const uint8_t*>(message.data()), message.size(),
                                       pk.data()) == 0;
}

std::string PackageSigner::PublicKeyOf(const std::string& secretKeyHex) {
    EnsureSodium();
    std::vector<uint8_t> sk;
    if (!FromHex(secretKeyHex, sk) || sk.size() != crypto_sign_SECRETKEYBYTES) return {};
    uint8_t pk[crypto_sign_PUBLICKEYBYTES];
    // An Ed25519 secret key in libsodium's format contains its public key, so this only extracts
    // it.
    crypto_sign_ed25519_sk_to_pk(pk, sk.data());
    sodium_memzero(sk.data(), sk.size());
    return ToHex(pk, sizeof(pk));
}

}  // namespace Engine
