/*
 * Creates folders and files and sets their modes explicitly. MakeFile and LoadOrCreateKey both go
 * through Open, so they share its creation and mode rules, and they turn its -1 into a message for
 * the caller.
 */
#include "Server/Security/PrivateFiles.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Lumora::Server {

bool PrivateFiles::MakeFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || ::chmod(path.c_str(), 0700) != 0) {
        error = "cannot make the private folder " + path + ": " + (ec ? ec.message() : std::strerror(errno));
        return false;
    }
    return true;
}

int PrivateFiles::Open(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::fchmod(fd, 0600) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool PrivateFiles::MakeFile(const std::string& path, std::string& error) {
    int fd = Open(path, O_RDWR);
    if (fd < 0) {
        error = "cannot make the private file " + path + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

bool PrivateFiles::LoadOrCreateKey(const std::string& path, size_t bytes, std::string& key, std::string& error) {
    int fd = Open(path, O_RDWR);
    if (fd < 0) {
        error = "cannot open the key file " + path + ": " + std::strerror(errno);
        return false;
    }
    // One byte more than the key, so an overlong file shows: for a 32-byte key, a 40-byte file
    // reads as 33 and is refused instead of being cut to 32.
    std::vector<char> buffer(bytes + 1);
    ssize_t got = ::pread(fd, buffer.data(), buffer.size(), 0);
    bool ok = true;
    if (got == static_cast<ssize_t>(bytes)) {
        key.assign(buffer.data(), bytes);
    } else if (got == 0) {
        // Only an empty or newly created file gets a key. Any other wrong length is an error and
        // the file stays untouched, since writing over it would destroy what it held.
        key.resize(bytes);
        randombytes_buf(key.data(), key.size());
        ok = ::pwrite(fd, key.data(), key.size(), 0) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
        if (!ok) error = "cannot write the key file " + path;
    } else {
        ok = false;
        error = "the key file " + path + " does not hold a key of " + std::to_string(bytes) + " bytes";
    }
    sodium_memzero(buffer.data(), buffer.size());
    ::close(fd);
    return ok;
}

}  // namespace Lumora::Server
