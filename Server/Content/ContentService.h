#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Lumora::Server {

struct HttpRequest;
struct HttpResponse;

// Serves the files below one folder at their URL paths: GET and HEAD, single byte ranges, content types by
// extension. Anything missing, outside the folder (by "..", by an absolute path or through a symlink) or not a
// regular file is 404; there are no directory listings.
class ContentService {
public:
    explicit ContentService(std::filesystem::path root);
    ~ContentService();
    ContentService(const ContentService&) = delete;
    ContentService& operator=(const ContentService&) = delete;

    // False when the folder does not exist.
    bool Valid() const { return !_root.empty(); }
    // GET or HEAD of `request.Path`.
    void Handle(const HttpRequest& request, HttpResponse& response) const;

    // The file a decoded URL path names, or nullopt when it must not be served.
    std::optional<std::filesystem::path> Resolve(std::string_view urlPath) const;
    static std::string ContentType(const std::filesystem::path& file);

    struct ByteRange {
        std::uint64_t First = 0;
        std::uint64_t Last = 0;
    };
    enum class RangeKind { None, Satisfiable, Unsatisfiable };
    // One "bytes=a-b", "bytes=a-" or "bytes=-n" against a file of `size` bytes. Several ranges, other units and
    // malformed headers count as None (the whole file is sent).
    static RangeKind ParseRange(std::string_view header, std::uint64_t size, ByteRange& range);

private:
    // The path below the root that a decoded URL path names ("a/b.png"), or nullopt for one never served.
    static std::optional<std::string> RelativePath(std::string_view urlPath);
    // A descriptor of the file `urlPath` names, or -1; `named` is the path whose extension gives its type.
    int Open(std::string_view urlPath, std::filesystem::path& named) const;

    std::filesystem::path _root;
    int _rootFd = -1;
};

}  // namespace Lumora::Server
