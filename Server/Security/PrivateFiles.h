#pragma once

#include <string>

namespace Lumora::Server {

// Folders and files only the server's own user may read: the data folder 0700, databases, keys and logs 0600,
// whatever the umask (modes are set after creation, and fixed on ones that already exist).
class PrivateFiles {
public:
    // Creates the folder (and its parents) when missing and makes it 0700.
    static bool MakeFolder(const std::string& path, std::string& error);
    // Makes `path` a 0600 file, created empty when missing.
    static bool MakeFile(const std::string& path, std::string& error);
    // A descriptor of `path` opened with `flags` (O_CREAT is added) and mode 0600; -1 on failure.
    static int Open(const std::string& path, int flags);
    // The key kept in `path`: read when the file holds `bytes` bytes, else made at random and written there.
    static bool LoadOrCreateKey(const std::string& path, size_t bytes, std::string& key, std::string& error);
};

}  // namespace Lumora::Server
