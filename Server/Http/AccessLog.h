#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace Lumora::Server {

// One line per answered request in a file of its own (0600), rotated once it passes `maxBytes`: the file becomes
// "<path>.1" (replacing the one before) and a new one starts. Safe to call from several threads.
class AccessLog {
public:
    AccessLog(std::string path, std::uint64_t maxBytes);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    // False and `error` when the file cannot be opened.
    bool Open(std::string& error);
    void Write(const std::string& line);

private:
    bool Reopen();

    const std::string _path;
    const std::uint64_t _maxBytes;
    std::mutex _mutex;
    int _fd = -1;
    std::uint64_t _size = 0;
};

}  // namespace Lumora::Server
