/*
 * Appends request lines to one file under a mutex and keeps a running byte count, so that a write
 * can tell when to rotate without asking the system. Lines written before a successful Open are
 * dropped.
 */
#include "Server/Http/AccessLog.h"

#include "Server/Security/PrivateFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Lumora::Server {

AccessLog::AccessLog(std::string path, std::uint64_t maxBytes) : _path(std::move(path)), _maxBytes(maxBytes) {}

AccessLog::~AccessLog() {
    if (_fd >= 0) ::close(_fd);
}

bool AccessLog::Open(std::string& error) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!Reopen()) {
        error = "cannot open the request log " + _path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool AccessLog::Reopen() {
    if (_fd >= 0) ::close(_fd);
    _fd = PrivateFiles::Open(_path, O_WRONLY | O_APPEND);
    struct stat info {};
    _size = _fd >= 0 && ::fstat(_fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    return _fd >= 0;
}

void AccessLog::Write(const std::string& line) {
    std::lock_guard<std::mutex> lock(_mutex);
    // With _maxBytes 100 and 90 bytes held, a 9-byte line just fits with its newline and a 10-byte
    // line rotates first. An empty file is never rotated, so an oversized line still goes in.
    if (_fd >= 0 && _size + line.size() + 1 > _maxBytes && _size > 0) {
        // A failed rename keeps writing to the old file rather than losing lines.
        if (std::rename(_path.c_str(), (_path + ".1").c_str()) == 0) Reopen();
    }
    if (_fd < 0) return;
    std::string out = line + "\n";
    if (::write(_fd, out.data(), out.size()) == static_cast<ssize_t>(out.size())) _size += out.size();
}

}  // namespace Lumora::Server
