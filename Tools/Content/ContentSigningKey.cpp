/*
 * Picks the secret key that content packages are signed with, and makes and stores a development
 * key when no source supplies one. Resolve drives the rest: it tries its sources in a fixed order,
 * and one that is present but unusable ends the search instead of falling through to the next.
 * Text from a file or the environment is trimmed and validated before it is returned. No state is
 * kept between calls.
 */
#include "Tools/Content/ContentSigningKey.h"

#include "Engine/Assets/PackageManifest.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Lumora::Content {
namespace {

namespace fs = std::filesystem;

std::string Trim(std::string s) {
    const char* ws = " \t\r\n";
    const size_t a = s.find_first_not_of(ws);
    // Text of white space alone ends here; substr would throw if it were given npos as its start.
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

// T has to be named at the call, since nothing in the arguments reveals it.
template <class T>
std::optional<T> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

// Owner-only from the first byte: the file is created 0600 under a temporary name, then renamed into place.
bool WriteSecretFile(const fs::path& path, const std::string& text, std::string* error) {
    std::error_code ec;
    // An error here is not reported by itself: the open below then fails and supplies the message.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid());
    // O_NOFOLLOW makes the open fail when the temporary name is a symbolic link; O_TRUNC empties a
    // left-over file of that name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    // The mode passed to open applies only to a newly created file, so it is set again before the
    // secret is written.
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A short write just advances `done`; a result of 0 counts as failure, so the loop cannot
        // spin without progress.
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // The calls stand left of `&& ok` so that both run even after a failed write; otherwise the
    // descriptor would leak. Syncing before the rename puts the contents on disk before the final
    // name points to them.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        if (error) *error = "cannot write " + path.string();
    }
    return ok;
}

}  // namespace

std::string ContentSigningKey::DevelopmentKeyPath(const std::string& outDir) {
    fs::path out = fs::absolute(outDir).lexically_normal();
    // "/w/out/" has an empty last component, so its parent_path is "/w/out". Without this step the
    // key would land inside the output folder instead of in "/w".
    if (!out.has_filename()) out = out.parent_path();
    return (out.parent_path() / "content-signing.key").string();
}

bool ContentSigningKey::IsValidSecretKey(const std::string& secretKeyHex) {
    return !Engine::PackageSigner::PublicKeyOf(secretKeyHex).empty();
}

std::optional<std::string> ContentSigningKey::ReadKeyFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail<std::string>(error, "cannot read the key file " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string key = Trim(ss.str());
    if (!IsValidSecretKey(key)) {
        return Fail<std::string>(error, "the key file " + path + " does not hold a hex Ed25519 secret key");
    }
    return key;
}

std::optional<ContentSigningKey::Source> ContentSigningKey::Resolve(const std::string& keyFile,
                                                                    const std::optional<std::string>& environmentValue,
                                                                    const std::string& developmentKeyPath,
                                                                    std::string* error) {
    if (!keyFile.empty()) {
        auto key = ReadKeyFile(keyFile, error);
        if (!key) return std::nullopt;
        return Source{*key, "key file " + keyFile, false};
    }
    if (environmentValue) {
        std::string key = Trim(*environmentValue);
        if (!IsValidSecretKey(key)) {
            return Fail<Source>(error, std::string(kEnvironmentVariable) + " is not a hex Ed25519 secret key");
        }
        return Source{key, kEnvironmentVariable, false};
    }
    std::error_code ec;
    if (fs::exists(developmentKeyPath, ec)) {
        auto key = ReadKeyFile(developmentKeyPath, error);
        if (!key) return std::nullopt;
        return Source{*key, "development key " + developmentKeyPath, false};
    }
    const auto pair = Engine::PackageSigner::Generate();
    // The key is returned only once it is stored, so a later run can find the same one.
    if (!WriteSecretFile(developmentKeyPath, pair.secretKeyHex + "\n", error)) return std::nullopt;
    return Source{pair.secretKeyHex, "development key " + developmentKeyPath, true};
}

}  // namespace Lumora::Content
