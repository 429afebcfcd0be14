/*
 * Encrypts named values with libsodium's secretbox and keeps each in its own file, named by a hash
 * of the entry's name. Open must succeed first: it takes the key from the hex string or from a key
 * file, creating that file if needed, then prepares the entry folder. Set encrypts into a synced
 * temp file and renames it into place; Get reverses this and checks that the content belongs to
 * the requested name. Key and entry files are both written through WriteTemp, so a partly written
 * file never appears under its final name.
 */
#include "Engine/Platform/ProtectedStorage.h"

#include "Engine/Core/Log.h"

#include <sodium.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

// Marks the entry format; Get refuses a file that starts with other bytes.
constexpr unsigned char kMagic[4] = {'L', 'P', 'S', '1'};
// An entry is laid out as magic (4), nonce (24), authentication tag (16), then the encrypted name
// hash (32) and value. The header is the first 28 bytes, so a 5-byte value makes an 81-byte file.
constexpr size_t kHeaderSize = sizeof(kMagic) + crypto_secretbox_NONCEBYTES;
// The saved login is a few hundred bytes; anything far larger is not ours.
constexpr off_t kMaxEntryBytes = 16 * 1024 * 1024;

std::string Errno() {
    return std::strerror(errno);
}

// One write may take only part of the data: if 60 of 100 bytes are accepted, the loop continues
// with the other 40. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, unsigned char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::read(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // End of file before size bytes have arrived is a failure, so a file that shrank after its
        // size was taken is refused.
        if (n == 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename or unlink is only durable once the folder holding it is synced.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder is best effort: a failure here is not reported to the caller.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The process id separates processes and the counter separates calls within one, as in
// "/.name.tmp.123.0". Staying in the target folder keeps the file on the same filesystem, which
// rename and link require.
std::string TempName(const std::string& folder, const std::string& base) {
    static std::atomic<unsigned> counter{0};
    return folder + "/." + base + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

// Writes a new 0600 file next to its final name and syncs it; returns the temp path or empty on failure.
std::string WriteTemp(const std::string& folder, const std::string& base, const unsigned char* data, size_t size) {
    std::string temp = TempName(folder, base);
    // O_EXCL makes the open fail if the name is already taken, so a leftover file is never written
    // into.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return {};
    // The umask can only narrow the mode, but be explicit: nobody else may ever read these.
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, data, size) && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even after an earlier
    // failure. It can also report a late write error, which then counts as a failure.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

// The mode change also applies to a folder that already existed, so group and others lose access
// to the folder given to Open.
bool MakeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Log::Error("ProtectedStorage: cannot create folder " + path + ": " + ec.message());
        return false;
    }
    ::chmod(path.c_str(), 0700);
    return true;
}

}  // namespace

ProtectedStorage::~ProtectedStorage() {
    Wipe();
}

// sodium_memzero is used because a compiler may drop an ordinary memset on memory that is not read
// again.
void ProtectedStorage::Wipe() {
    sodium_memzero(_key.data(), _key.size());
    _open = false;
}

// Starts by wiping, and wipes again on later failures, so a failed Open leaves the store closed
// with no key from an earlier one.
bool ProtectedStorage::Open(const std::string& folder, const std::string& keyHex) {
    Wipe();
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // an error.
    if (sodium_init() < 0) {
        Log::Error("ProtectedStorage: libsodium failed to initialise");
        return false;
    }
    if (folder.empty()) {
        Log::Error("ProtectedStorage: no folder given");
        return false;
    }
    if (!MakeFolder(folder)) return false;
    if (!keyHex.empty()) {
        // sodium_hex2bin stops quietly at the first character that is not hex, so the length and
        // the end position are both checked. With a "z" as the 63rd of 64 characters it reports
        // success with 31 bytes, and the key is refused.
        size_t length = 0;
        const char* end = nullptr;
        // The key itself is never logged, not even in part.
        if (keyHex.size() != _key.size() * 2 ||
            sodium_hex2bin(_key.data(), _key.size(), keyHex.data(), keyHex.size(), nullptr, &length, &end) != 0 ||
            length != _key.size() || end != keyHex.data() + keyHex.size()) {
            Log::Error("ProtectedStorage: the configured key is not 64 hex characters");
            Wipe();
            return false;
        }
    } else if (!LoadOrCreateKeyFile(folder + "/" + KeyFileName())) {
        Wipe();
        return false;
    }
    _entryFolder = folder + "/protected";
    if (!MakeFolder(_entryFolder)) {
        Wipe();
        return false;
    }
    // Set last, because the other methods take this flag as proof that the key and the entry
    // folder are ready.
    _open = true;
    return true;
}

// A new key is made only when the file is definitely absent. On any other error, such as denied
// access, a fresh key would make the existing entries unreadable. lstat looks at a symbolic link
// itself, so even a dangling one counts as present and is then refused by ReadKeyFile.
bool ProtectedStorage::LoadOrCreateKeyFile(const std::string& keyPath) {
    struct stat st {};
    if (::lstat(keyPath.c_str(), &st) == 0) return ReadKeyFile(keyPath);
    if (errno != ENOENT) {
        Log::Error("ProtectedStorage: cannot inspect " + keyPath + ": " + Errno());
        return false;
    }
    std::string folder = std::filesystem::path(keyPath).parent_path().string();
    Key fresh{};
    randombytes_buf(fresh.data(), fresh.size());
    std::string temp = WriteTemp(folder, KeyFileName(), fresh.data(), fresh.size());
    sodium_memzero(fresh.data(), fresh.size());
    if (temp.empty()) {
        Log::Error("ProtectedStorage: cannot write " + keyPath + ": " + Errno());
        return false;
    }
    // link() never replaces an existing file: when two processes race, both end up with the winner's key.
    int rc = ::link(temp.c_str(), keyPath.c_str());
    // The unlink below can overwrite errno, so the result of link is saved first.
    int linkErrno = errno;
    ::unlink(temp.c_str());
    if (rc != 0 && linkErrno != EEXIST) {
        errno = linkErrno;
        Log::Error("ProtectedStorage: cannot create " + keyPath + ": " + Errno());
        return false;
    }
    SyncFolder(folder);
    // Reads the key back from disk instead of using the generated one, since another process may
    // have created the file first.
    return ReadKeyFile(keyPath);
}

// Fills _key directly, so a failed read can leave part of a key there; Open wipes it when this
// returns false.
bool ProtectedStorage::ReadKeyFile(const std::string& keyPath) {
    int fd = ::open(keyPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        Log::Error("ProtectedStorage: cannot open " + keyPath + ": " + Errno());
        return false;
    }
    struct stat st {};
    // The checks use the opened descriptor, so they describe the very file that is read, even if
    // the path is replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(_key.size());
    // Tests the group and other permission bits: 0644 leaves 044 and is tightened, while 0600
    // leaves 0.
    if (ok && (st.st_mode & 077) != 0) {
        Log::Warning("ProtectedStorage: " + keyPath + " was readable by others; restricting it to the owner");
        ::fchmod(fd, 0600);
    }
    ok = ok && ReadAll(fd, _key.data(), _key.size());
    ::close(fd);
    if (!ok) Log::Error("ProtectedStorage: " + keyPath + " is not a valid key file");
    return ok;
}

// The hash uses no key, so a name gives the same result in every store. It serves both as the file
// name and as the check value inside the entry.
ProtectedStorage::Key ProtectedStorage::NameHash(const std::string& name) const {
    Key hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                       nullptr, 0);
    return hash;
}

// Hashing turns a name of any length, slashes included, into 64 hex digits; the buffer has one
// more byte for the terminator.
std::string ProtectedStorage::EntryPath(const std::string& name) const {
    Key hash = NameHash(name);
    char hex[sizeof(Key) * 2 + 1];
    sodium_bin2hex(hex, sizeof(hex), hash.data(), hash.size());
    return _entryFolder + "/" + hex;
}

bool ProtectedStorage::Set(const std::string& name, const std::string& value) {
    if (!_open) {
        Log::Error("ProtectedStorage: Set on a store that is not open");
        return false;
    }
    // The plaintext starts with the name's hash so that an entry copied over another name is refused.
    Key hash = NameHash(name);
    std::vector<unsigned char> plain(hash.size() + value.size());
    std::memcpy(plain.data(), hash.data(), hash.size());
    if (!value.empty()) std::memcpy(plain.data() + hash.size(), value.data(), value.size());

    std::vector<unsigned char> file(kHeaderSize + crypto_secretbox_MACBYTES + plain.size());
    std::memcpy(file.data(), kMagic, sizeof(kMagic));
    unsigned char* nonce = file.data() + sizeof(kMagic);
    // Each write draws a new random nonce, because secretbox must not use one twice with the same
    // key. It is not secret and is stored in the header for Get.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(file.data() + kHeaderSize, plain.data(), plain.size(), nonce, _key.data());
    sodium_memzero(plain.data(), plain.size());

    std::string path = EntryPath(name);
    std::string base = std::filesystem::path(path).filename().string();
    std::string temp = WriteTemp(_entryFolder, base, file.data(), file.size());
    // rename replaces an old entry in one step, so a reader finds either the old value or the new
    // one. An empty temp means WriteTemp has already cleaned up.
    if (temp.empty() || ::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("ProtectedStorage: cannot write entry \"" + name + "\": " + Errno());
        if (!temp.empty()) ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(_entryFolder);
    return true;
}

// A missing entry gives nullopt silently, while an unreadable or damaged one also logs a warning.
std::optional<std::string> ProtectedStorage::Get(const std::string& name) {
    if (!_open) return std::nullopt;
    std::string path = EntryPath(name);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno != ENOENT) Log::Warning("ProtectedStorage: cannot open entry \"" + name + "\": " + Errno());
        return std::nullopt;
    }
    struct stat st {};
    std::vector<unsigned char> file;
    // The size limit is checked before the buffer is allocated, so an oversized file costs no
    // memory.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxEntryBytes;
    if (ok) {
        file.resize(static_cast<size_t>(st.st_size));
        ok = ReadAll(fd, file.data(), file.size());
    }
    ::close(fd);

    Key hash = NameHash(name);
    // The size of an entry with an empty value: 28 + 16 + 32 = 76 bytes. With anything shorter,
    // the subtraction below could wrap around or the hash comparison could read past the end of
    // plain.
    constexpr size_t kMinSize = kHeaderSize + crypto_secretbox_MACBYTES + sizeof(Key);
    std::vector<unsigned char> plain;
    if (ok && file.size() >= kMinSize && std::memcmp(file.data(), kMagic, sizeof(kMagic)) == 0) {
        plain.resize(file.size() - kHeaderSize - crypto_secretbox_MACBYTES);
        const unsigned char* nonce = file.data() + sizeof(kMagic);
        // Decryption verifies the tag first; only then is the leading hash compared with the
        // requested name.
        ok = crypto_secretbox_open_easy(plain.data(), file.data() + kHeaderSize, file.size() - kHeaderSize, nonce,
                                        _key.data()) == 0 &&
             sodium_memcmp(plain.data(), hash.data(), hash.size()) == 0;
    } else {
        ok = false;
    }
    if (!ok) {
        sodium_memzero(plain.data(), plain.size());
        Log::Warning("ProtectedStorage: entry \"" + name + "\" is damaged or was written with another key");
        return std::nullopt;
    }
    std::string value(reinterpret_cast<const char*>(plain.data()) + hash.size(), plain.size() - hash.size());
    sodium_memzero(plain.data(), plain.size());
    return value;
}

// Looks only for the file and does not decrypt it, so Get can still return nullopt after this
// returns true.
bool ProtectedStorage::Has(const std::string& name) {
    if (!_open) return false;
    struct stat st {};
    return ::stat(EntryPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Deleting an entry that does not exist is not an error, and the folder is synced only after a
// real removal.
void ProtectedStorage::Delete(const std::string& name) {
    if (!_open) return;
    if (::unlink(EntryPath(name).c_str()) == 0) {
        SyncFolder(_entryFolder);
    } else if (errno != ENOENT) {
        Log::Warning("ProtectedStorage: cannot delete entry \"" + name + "\": " + Errno());
    }
}

}  // namespace Engine
