#pragma once

#include "Engine/Assets/PackageManifest.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The local folder of one package:
//   app-version                 the app version the cached manifests belong to
//   manifests/<version>.json    manifests kept only after their signature verified, with
//   manifests/<version>.sig     their signatures (checked again whenever one is loaded)
//   files/<sha256>.<ext>        data files, each put in place by a rename once its size and hash matched
//   tmp/                        downloads in progress; emptied at start-up
//   unsynced-*                  a download session whose files may not all be on disk yet
// Downloaded files are not flushed one by one (that would hold up every transfer); a session marks the folder
// while it writes and flushes the file system once at its end. A marker found at start-up means a session ended
// uncleanly, and every data file is then checked against its name before use. Names and versions are checked before
// they become paths. A value type: copies name the same folder, and every method touches only the file system, so
// workers may call it.
class PackageCache {
public:
    PackageCache() = default;
    explicit PackageCache(std::filesystem::path root) : _root(std::move(root)) {}

    const std::filesystem::path& Root() const { return _root; }

    // Makes the folders and empties tmp/. When the recorded app version is not `appVersion` (an install over an
    // older app, or no record) the cached manifests are removed, since they may not suit this build; the data
    // files stay, being named by their content.
    bool Prepare(const std::string& appVersion, std::string* error = nullptr) const;

    bool ReadManifest(std::string_view version, std::string& json, std::string& signature) const;
    bool StoreManifest(std::string_view version, std::string_view json, std::string_view signature,
                       std::string* error = nullptr) const;
    bool HasManifest(std::string_view version) const;

    // Present with the manifest's size. The hash was checked before the file got its name.
    bool HasFile(const PackageManifest::File& file) const;
    // Empty for a name that is not a valid package file name.
    std::filesystem::path FilePath(std::string_view fileName) const;
    // A fresh download target for that file, unique in this process (two downloads of one file never share it).
    std::filesystem::path NewTempPath(std::string_view fileName) const;
    // Checks the downloaded file at `temp` against the manifest entry and renames it into files/; removes it when
    // it does not match. Empty on success, else why it was refused. Given the hash and size taken while the bytes
    // arrived, the file is not read again (cheap enough for the main loop); without them it is read (a worker's job).
    std::string CommitDownload(const std::filesystem::path& temp, const PackageManifest::File& file,
                               std::string_view arrivedSha256 = {}, uint64_t arrivedSize = 0) const;

    // Hashes the cached file of that entry and removes it when it does not match. Empty when it matches, else why
    // it went. Reads the whole file; call it on a worker.
    std::string VerifyFile(const PackageManifest::File& file) const;
    // Why bytes of that hash and size are not the manifest's file; empty when they are.
    static std::string Mismatch(const PackageManifest::File& file, std::string_view sha256, uint64_t size);

    // Marks a download session (returns the marker, empty when it cannot be made) and ends it: EndUnsynced
    // flushes the file system, then removes the marker. EndUnsynced blocks; call it on a worker.
    std::filesystem::path BeginUnsynced() const;
    void EndUnsynced(const std::filesystem::path& marker) const;
    // EndUnsynced on a thread of its own, so the session reports its end without waiting for the flush.
    void EndUnsyncedInBackground(std::filesystem::path marker) const;
    // Blocks until every EndUnsyncedInBackground of this process has ended: after it no session of the process
    // touches any package folder, so a folder may be removed.
    static void WaitForSessionEnds();
    // Another process left a marker behind: one of its sessions did not end cleanly.
    bool HasUnsyncedFiles() const;
    // Removes every data file whose bytes do not hash to its name, then those markers; returns how many went.
    // Reads the whole cache; call it on a worker.
    int RecoverUnsyncedFiles() const;

    // Removes every cached manifest and data file (the folders stay).
    bool Clear(std::string* error = nullptr) const;

    // Writes through a temporary file in the same folder, flushed, then renamed: readers see the old or the new
    // content, never a part.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                std::string* error = nullptr);
    // False when the file is missing, unreadable or larger than `maxBytes`.
    static bool ReadWholeFile(const std::filesystem::path& path, std::string& out,
                              uint64_t maxBytes = 64ull * 1024 * 1024);
    // Lower-case hex SHA-256 of a file's bytes, read in pieces; empty when it cannot be read.
    static std::string Sha256OfFile(const std::filesystem::path& path, uint64_t* size = nullptr);

private:
    std::vector<std::filesystem::path> ForeignMarkers() const;
    std::filesystem::path ManifestsDir() const { return _root / "manifests"; }
    std::filesystem::path FilesDir() const { return _root / "files"; }
    std::filesystem::path TempDir() const { return _root / "tmp"; }

    std::filesystem::path _root;
};

}  // namespace Engine
