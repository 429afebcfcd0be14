#include "Server/Content/ContentService.h"

#include "Server/Http/HttpDate.h"
#include "Server/Http/HttpRequest.h"
#include "Server/Http/HttpResponse.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <linux/openat2.h>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Lumora::Server {
namespace {

namespace fs = std::filesystem;

// True when `inner` is `outer` or lies below it; both canonical.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

bool ParseNumber(std::string_view text, std::uint64_t& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

void NotFound(HttpResponse& response) {
    response.SetText(404, "Not Found\n", "text/plain; charset=utf-8");
}

// True when one of the entity tags of an If-None-Match list is `etag` (or the list is "*"); weak tags compare by
// their value, as the header's weak comparison says.
bool AnyTagMatches(std::string_view list, std::string_view etag) {
    size_t start = 0;
    while (start < list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        std::string_view tag = list.substr(start, comma - start);
        while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
        while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
        if (tag == "*") return true;
        if (tag.substr(0, 2) == "W/") tag.remove_prefix(2);
        if (tag == etag) return true;
        start = comma + 1;
    }
    return false;
}

}  // namespace

ContentService::ContentService(fs::path root) {
    std::error_code ec;
    fs::path canonical = fs::canonical(root, ec);
    if (ec || !fs::is_directory(canonical, ec)) return;
    _rootFd = ::open(canonical.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (_rootFd >= 0) _root = canonical;
}

ContentService::~ContentService() {
    if (_rootFd >= 0) ::close(_rootFd);
}

std::optional<std::string> ContentService::RelativePath(std::string_view urlPath) {
    if (urlPath.empty() || urlPath.front() != '/') return std::nullopt;
    std::string relative;
    size_t start = 1;
    while (start <= urlPath.size()) {
        size_t end = urlPath.find('/', start);
        if (end == std::string_view::npos) end = urlPath.size();
        std::string_view segment = urlPath.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") continue;
        // Hidden entries and parent steps are never served, whatever the tree holds.
        if (segment.front() == '.') return std::nullopt;
        if (segment.find('\0') != std::string_view::npos || segment.find('\\') != std::string_view::npos) {
            return std::nullopt;
        }
        if (!relative.empty()) relative.push_back('/');
        relative.append(segment);
    }
    if (relative.empty()) return std::nullopt;
    return relative;
}

std::optional<fs::path> ContentService::Resolve(std::string_view urlPath) const {
    if (_root.empty()) return std::nullopt;
    std::optional<std::string> relative = RelativePath(urlPath);
    if (!relative) return std::nullopt;
    std::error_code ec;
    // Canonical resolves symlinks, so a link that leads out of the folder fails the containment test.
    fs::path file = fs::canonical(_root / *relative, ec);
    if (ec || !IsWithin(file, _root) || !fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

int ContentService::Open(std::string_view urlPath, fs::path& named) const {
    if (_rootFd < 0) return -1;
    std::optional<std::string> relative = RelativePath(urlPath);
    if (!relative) return -1;
    // Most paths have no symlink on the way: opened beneath the root in one call, where resolving the canonical
    // path reads every component's link. O_NONBLOCK: opening a FIFO must not stall the network thread.
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    int fd = static_cast<int>(::syscall(SYS_openat2, _rootFd, relative->c_str(), &how, sizeof how));
    if (fd >= 0) {
        named = *relative;
        return fd;
    }
    // ELOOP: a symlink on the way, followed only where it stays inside. The others: no openat2 here.
    if (errno != ELOOP && errno != ENOSYS && errno != EPERM && errno != EINVAL) return -1;
    std::optional<fs::path> file = Resolve(urlPath);
    if (!file) return -1;
    named = *file;
    return ::open(file->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

std::string ContentService::ContentType(const fs::path& file) {
    struct Entry {
        const char* Extension;
        const char* Type;
    };
    static constexpr std::array<Entry, 16> kTypes = {{
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".mp4", "video/mp4"},
        {".mp3", "audio/mpeg"},
        {".wav", "audio/wav"},
        {".ogg", "audio/ogg"},
        {".json", "application/json"},
        {".txt", "text/plain; charset=utf-8"},
        {".bundle", "application/octet-stream"},
        {".bin", "application/octet-stream"},
        {".manifest", "application/json"},
        {".sig", "application/octet-stream"},
        {".html", "text/html; charset=utf-8"},
        {".webp", "image/webp"},
    }};
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Entry& entry : kTypes) {
        if (extension == entry.Extension) return entry.Type;
    }
    return "application/octet-stream";
}

ContentService::RangeKind ContentService::ParseRange(std::string_view header, std::uint64_t size, ByteRange& range) {
    constexpr std::string_view kUnit = "bytes=";
    if (header.substr(0, kUnit.size()) != kUnit) return RangeKind::None;
    std::string_view ranges = header.substr(kUnit.size());
    if (ranges.find(',') != std::string_view::npos) return RangeKind::None;
    size_t dash = ranges.find('-');
    if (dash == std::string_view::npos) return RangeKind::None;
    std::string_view first = ranges.substr(0, dash);
    std::string_view last = ranges.substr(dash + 1);
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (first.empty()) {
        // Suffix form: the last n bytes.
        if (!ParseNumber(last, b)) return RangeKind::None;
        if (b == 0 || size == 0) return RangeKind::Unsatisfiable;
        range = {size - std::min(b, size), size - 1};
        return RangeKind::Satisfiable;
    }
    if (!ParseNumber(first, a)) return RangeKind::None;
    if (last.empty()) {
        b = size == 0 ? 0 : size - 1;
    } else if (!ParseNumber(last, b) || b < a) {
        return RangeKind::None;
    }
    if (a >= size) return RangeKind::Unsatisfiable;
    range = {a, std::min(b, size - 1)};
    return RangeKind::Satisfiable;
}

void ContentService::Handle(const HttpRequest& request, HttpResponse& response) const {
    fs::path file;
    int fd = Open(request.Path, file);
    if (fd < 0) return NotFound(response);
    // The descriptor is what gets streamed, so a file replaced meanwhile is still served whole.
    auto body = std::make_shared<FileBody>(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return NotFound(response);
    const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);

    // Size and modification time to the nanosecond: a file replaced in place gets a new tag.
    char tag[64];
    std::snprintf(tag, sizeof tag, "\"%llx-%llx%09lx\"", static_cast<unsigned long long>(size),
                  static_cast<unsigned long long>(info.st_mtim.tv_sec), static_cast<long>(info.st_mtim.tv_nsec));
    const std::string etag = tag;
    const std::string lastModified = HttpDate::Format(info.st_mtim.tv_sec);
    response.Headers.emplace_back("ETag", etag);
    response.Headers.emplace_back("Last-Modified", lastModified);
    // If-None-Match decides when it is there; If-Modified-Since only without it.
    const std::string* noneMatch = request.Header("if-none-match");
    const std::string* modifiedSince = request.Header("if-modified-since");
    std::optional<std::int64_t> since = modifiedSince ? HttpDate::Parse(*modifiedSince) : std::nullopt;
    if (noneMatch ? AnyTagMatches(*noneMatch, etag) : since && info.st_mtim.tv_sec <= *since) {
        response.SetText(304, "", ContentType(file));
        return;
    }

    ByteRange range{0, size == 0 ? 0 : size - 1};
    const std::string* header = request.Header("range");
    // An empty file has no byte to range over: it is sent whole, as its empty self.
    RangeKind kind = header && size > 0 ? ParseRange(*header, size, range) : RangeKind::None;
    response.Headers.emplace_back("Accept-Ranges", "bytes");
    if (kind == RangeKind::Unsatisfiable) {
        response.SetText(416, "Range Not Satisfiable\n", "text/plain; charset=utf-8");
        response.Headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
        return;
    }
    response.Status = 200;
    response.ContentType = ContentType(file);
    response.File = std::move(body);
    response.FileOffset = 0;
    response.FileLength = size;
    if (kind == RangeKind::Satisfiable) {
        response.Status = 206;
        response.FileOffset = range.First;
        response.FileLength = range.Last - range.First + 1;
        response.Headers.emplace_back("Content-Range", "bytes " + std::to_string(range.First) + "-" +
                                                           std::to_string(range.Last) + "/" + std::to_string(size));
    }
}

}  // namespace Lumora::Server
