#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Lumora::Server {

// An open file a response streams from; closed when the last response holding it is done.
struct FileBody {
    int Fd = -1;
    explicit FileBody(int fd) : Fd(fd) {}
    ~FileBody() {
        if (Fd >= 0) ::close(Fd);
    }
    FileBody(const FileBody&) = delete;
    FileBody& operator=(const FileBody&) = delete;
};

struct HttpResponse {
    int Status = 200;
    std::string ContentType = "text/plain; charset=utf-8";
    // Extra headers; the transport adds Content-Type, Content-Length and Connection itself.
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    // When set, the body is FileLength bytes of the file from FileOffset instead of Body.
    std::shared_ptr<FileBody> File;
    std::uint64_t FileOffset = 0;
    std::uint64_t FileLength = 0;
    // Close the connection after this response.
    bool Close = false;

    void SetText(int status, std::string body, std::string contentType) {
        Status = status;
        Body = std::move(body);
        ContentType = std::move(contentType);
        File.reset();
    }
    std::uint64_t BodyLength() const { return File ? FileLength : Body.size(); }
};

}  // namespace Lumora::Server
