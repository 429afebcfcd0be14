/*
 * Keeps one package's manifests and data files on disk in such a way that a half-written file can
 * be told from a whole one. Small files are written beside their target, flushed and renamed.
 * Downloads are checked by size and SHA-256 and renamed into place without a flush of their own; a
 * marker made before a session's first rename covers them until one flush of the file system has
 * succeeded. Markers left by another process show that stored files need rehashing, which
 * RecoverUnsyncedFiles does. A process tag and a serial number keep temporary names and markers
 * apart.
 */
#include "Engine/Assets/PackageCache.h"

#include "Engine/Net/Sha256.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Per-process part of temp names, so two processes sharing a cache folder cannot collide either.
std::string ProcessTag() {
    // A function-local static is initialised once even when several threads arrive together, so
    // the tag stays the same for the life of the process. ForeignMarkers depends on that to
    // recognise this process's own markers.
    static const std::string tag = [] {
        std::random_device rd;
        char buf[32];
        std::snprintf(buf, sizeof(buf), "%08x", static_cast<unsigned>(rd()));
        return std::string(buf);
    }();
    return tag;
}

std::atomic<uint64_t> g_tempSerial{0};

std::string TempSuffix() {
    return "." + ProcessTag() + "-" + std::to_string(++g_tempSerial);
}

// write may take only part of the bytes or be interrupted by a signal, so the loop goes on from
// where it stopped. Empty input writes nothing and succeeds.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Flushing a directory makes changes to its names durable, here the removal of markers. The
// callers ignore the result: a marker that comes back after a power cut costs only a needless
// check.
bool SyncFolder(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

constexpr std::string_view kUnsyncedPrefix = "unsynced-";

// Session ends still flushing. Never destroyed: their threads may still run while the process exits.
struct SessionEnds {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

SessionEnds& TheSessionEnds() {
    static SessionEnds* ends = new SessionEnds;
    return *ends;
}

}  // namespace

bool PackageCache::Prepare(const std::string& appVersion, std::string* error) const {
    if (_root.empty()) return Fail(error, "no cache folder given");
    std::error_code ec;
    for (const fs::path& dir : {ManifestsDir(), FilesDir(), TempDir()}) {
        fs::create_directories(dir, ec);
        if (ec) return Fail(error, "cannot create " + dir.string() + ": " + ec.message());
    }
    // Left-overs of downloads cut off by a crash or a kill; nothing refers to them.
    for (auto it = fs::directory_iterator(TempDir(), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
    }
    const fs::path record = _root / "app-version";
    std::string recorded;
    // `known` tells a missing or oversized record from one that holds an empty version.
    bool known = ReadWholeFile(record, recorded, 4096);
    if (!known || recorded != appVersion) {
        // The manifests go before the new record is written. If the process dies in between, the
        // old record still differs and the next Prepare removes them again.
        fs::remove_all(ManifestsDir(), ec);
        if (ec) return Fail(error, "cannot remove the cached manifests: " + ec.message());
        fs::create_directories(ManifestsDir(), ec);
        if (ec) return Fail(error, "cannot create " + ManifestsDir().string() + ": " + ec.message());
        if (!WriteFileAtomic(record, appVersion, error)) return false;
    }
    return true;
}

bool PackageCache::ReadManifest(std::string_view version, std::string& json, std::string& signature) const {
    if (!PackageManifest::IsValidVersion(version)) return false;
    const std::string v(version);
    // When only the signature fails to read, json already holds the manifest's text, so callers
    // must use neither string unless this returns true.
    return ReadWholeFile(ManifestsDir() / (v + ".json"), json) &&
           ReadWholeFile(ManifestsDir() / (v + ".sig"), signature, 4096);
}

bool PackageCache::StoreManifest(std::string_view version, std::string_view json, std::string_view signature,
                                 std::string* error) const {
    if (!PackageManifest::IsValidVersion(version)) return Fail(error, "invalid version");
    const std::string v(version);
    // The signature goes second: a manifest without its signature is never loaded, so a cut between the two
    // writes leaves nothing that could be taken for verified.
    return WriteFileAtomic(ManifestsDir() / (v + ".json"), json, error) &&
           WriteFileAtomic(ManifestsDir() / (v + ".sig"), signature, error);
}

bool PackageCache::HasManifest(std::string_view version) const {
    if (!PackageManifest::IsValidVersion(version)) return false;
    std::error_code ec;
    const std::string v(version);
    return fs::is_regular_file(ManifestsDir() / (v + ".json"), ec) &&
           fs::is_regular_file(ManifestsDir() / (v + ".sig"), ec);
}

bool PackageCache::HasFile(const PackageManifest::File& file) const {
    fs::path path = FilePath(file.name);
    if (path.empty()) return false;
    std::error_code ec;
    uint64_t size = fs::file_size(path, ec);
    // ec has to be looked at as well: for a missing file file_size reports the error there and
    // returns the largest value, not 0.
    return !ec && size == file.size;
}

fs::path PackageCache::FilePath(std::string_view fileName) const {
    if (_root.empty() || !PackageManifest::IsValidFileName(fileName)) return {};
    return FilesDir() / std::string(fileName);
}

fs::path PackageCache::NewTempPath(std::string_view fileName) const {
    if (_root.empty() || !PackageManifest::IsValidFileName(fileName)) return {};
    return TempDir() / (std::string(fileName) + TempSuffix());
}

std::string PackageCache::CommitDownload(const fs::path& temp, const PackageManifest::File& file,
                                         std::string_view arrivedSha256, uint64_t arrivedSize) const {
    fs::path target = FilePath(file.name);
    if (target.empty()) return "invalid file name";
    std::error_code ec;
    uint64_t size = arrivedSize;
    std::string hash(arrivedSha256);
    // Without a hash from the transfer the file is read here and size is overwritten, so
    // arrivedSize counts only alongside a hash.
    if (hash.empty()) hash = Sha256OfFile(temp, &size);
    const std::string why = hash.empty() ? "the downloaded file cannot be read" : Mismatch(file, hash, size);
    if (!why.empty()) {
        fs::remove(temp, ec);
        return why;
    }
    // tmp/ and files/ share a root, so this is normally a move within one file system, and it
    // replaces an existing target in one step. It comes after the checks because HasFile looks at
    // no more than the name and size.
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "cannot move the file into the cache: " + ec.message();
    }
    return {};
}

std::string PackageCache::Mismatch(const PackageManifest::File& file, std::string_view sha256, uint64_t size) {
    // Size comes first because it says more: a download cut short shows both numbers. The hashes
    // are compared as text, so their letter case must agree.
    if (size != file.size) {
        return "size " + std::to_string(size) + " where the manifest says " + std::to_string(file.size);
    }
    if (sha256 != file.sha256) return "SHA-256 does not match the manifest";
    return {};
}

std::string PackageCache::VerifyFile(const PackageManifest::File& file) const {
    fs::path path = FilePath(file.name);
    if (path.empty()) return "invalid file name";
    uint64_t size = 0;
    const std::string hash = Sha256OfFile(path, &size);
    const std::string why = hash.empty() ? "cannot be read" : Mismatch(file, hash, size);
    std::error_code ec;
    // A file that cannot be read is removed as well as one that does not match, so that HasFile
    // stops reporting it as present.
    if (!why.empty()) fs::remove(path, ec);
    return why;
}

bool PackageCache::Clear(std::string* error) const {
    if (_root.empty()) return Fail(error, "no cache folder given");
    std::error_code ec;
    // The app-version record and any unsynced markers lie directly in the root and are left alone.
    for (const fs::path& dir : {ManifestsDir(), FilesDir(), TempDir()}) {
        fs::remove_all(dir, ec);
        if (ec) return Fail(error, "cannot remove " + dir.string() + ": " + ec.message());
        fs::create_directories(dir, ec);
        if (ec) return Fail(error, "cannot create " + dir.string() + ": " + ec.message());
    }
    return true;
}

bool PackageCache::WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp" + TempSuffix();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot write " + path.string() + ": " + std::strerror(errno));
    // Flushed before the rename, or a crash could leave the final name on content that never
    // reached the disk.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close stands on the left so that it runs even after a failed write; the other way round, &&
    // would skip it and leak the descriptor. errno was saved above because close may overwrite it.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        fs::remove(temp, ec);
        return Fail(error, "cannot write " + path.string() + ": " + std::strerror(savedErrno));
    }
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return Fail(error, "cannot write " + path.string() + ": " + ec.message());
    }
    return true;
}

bool PackageCache::ReadWholeFile(const fs::path& path, std::string& out, uint64_t maxBytes) {
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[64 * 1024];
    bool ok = true;
    while (true) {
        size_t n = std::fread(buf, 1, sizeof(buf), f);
        if (n == 0) break;
        // Tested before appending, so out never grows past the limit: with maxBytes 4096, a file
        // of 4096 bytes passes and one of 4097 fails and leaves out empty.
        if (out.size() + n > maxBytes) {
            ok = false;
            break;
        }
        out.append(buf, n);
    }
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

std::string PackageCache::Sha256OfFile(const fs::path& path, uint64_t* size) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    Sha256 hash;
    uint8_t buf[64 * 1024];
    bool ok = true;
    while (ok) {
        size_t n = std::fread(buf, 1, sizeof(buf), f);
        if (n == 0) break;
        ok = hash.Update(buf, n);
    }
    // fread returns 0 both at the end and on an error. ferror tells them apart; without it the
    // hash of a part could be returned as that of the whole file.
    ok = ok && std::ferror(f) == 0;
    std::fclose(f);
    std::string hex = ok ? hash.HexDigest() : std::string();
    if (!hex.empty() && size) *size = hash.Size();
    return hex;
}

fs::path PackageCache::BeginUnsynced() const {
    if (_root.empty()) return {};
    // The tag inside the name, as in unsynced-1f2e3d4c-3, is what ForeignMarkers compares to tell
    // this process's sessions from those of others.
    const fs::path marker =
        _root / (std::string(kUnsyncedPrefix) + ProcessTag() + "-" + std::to_string(++g_tempSerial));
    // Not flushed: a journalling file system commits this creation no later than the renames that follow it, so
    // any file of this session that survives a crash has the marker beside it.
    int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {};
    ::close(fd);
    return marker;
}

void PackageCache::EndUnsynced(const fs::path& marker) const {
    if (marker.empty()) return;
    int fd = ::open(FilesDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // One flush of the file system for the whole session, instead of one per file on the transfer thread.
    bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    // After a failed flush the marker stays, so a later process finds it and can recheck the
    // files. Removing it before the flush would lose that hint if a crash came in between.
    if (!synced) return;
    std::error_code ec;
    fs::remove(marker, ec);
    SyncFolder(_root);
}

void PackageCache::EndUnsyncedInBackground(fs::path marker) const {
    if (marker.empty()) return;
    SessionEnds& ends = TheSessionEnds();
    {
        std::lock_guard<std::mutex> lock(ends.mutex);
        // Counted before the thread exists, so a WaitForSessionEnds called straight after this
        // method cannot see zero while the flush is still to come.
        ++ends.running;
    }
    // The detached thread may outlive the caller, whose state can be in the middle of its
    // destructor, so it takes its own copies of the cache and the marker.
    std::thread([cache = *this, marker = std::move(marker), &ends] {
        cache.EndUnsynced(marker);
        std::lock_guard<std::mutex> lock(ends.mutex);
        --ends.running;
        ends.ended.notify_all();
    }).detach();
}

void PackageCache::WaitForSessionEnds() {
    SessionEnds& ends = TheSessionEnds();
    std::unique_lock<std::mutex> lock(ends.mutex);
    ends.ended.wait(lock, [&] { return ends.running == 0; });
}

// Markers this process made belong to sessions that are still flushing (or were dropped, which loses nothing
// while the process lives); only another process's markers tell of an unclean end.
std::vector<fs::path> PackageCache::ForeignMarkers() const {
    std::vector<fs::path> out;
    const std::string own = std::string(kUnsyncedPrefix) + ProcessTag() + "-";
    std::error_code ec;
    for (auto it = fs::directory_iterator(_root, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(kUnsyncedPrefix) && !name.starts_with(own)) out.push_back(it->path());
    }
    return out;
}

// Lists only the root and opens no data file, so it is cheap next to RecoverUnsyncedFiles.
bool PackageCache::HasUnsyncedFiles() const {
    return !ForeignMarkers().empty();
}

int PackageCache::RecoverUnsyncedFiles() const {
    int removed = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(FilesDir(), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // The first 64 characters are the SHA-256 in hex. An unreadable file hashes to an empty
        // string and so fails the comparison, while a stray name fails the name test before
        // anything is read.
        const std::string name = it->path().filename().string();
        // The name is the content's hash, so a file is checked without any manifest.
        if (!PackageManifest::IsValidFileName(name) || Sha256OfFile(it->path()) != name.substr(0, 64)) {
            std::error_code removeError;
            fs::remove_all(it->path(), removeError);
            ++removed;
        }
    }
    // The flush comes before the markers go, since the bytes just hashed may have been read from
    // memory and not yet be on disk.
    int fd = ::open(FilesDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
    for (const fs::path& m : ForeignMarkers()) fs::remove(m, ec);
    SyncFolder(_root);
    return removed;
}

}  // namespace Engine
