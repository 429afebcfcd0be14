#pragma once

#include "Server/Http/HttpRequest.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Lumora::Server {

// Reads one HTTP/1.x request at a time from the bytes of a connection, without doing any I/O: the library's
// parser for the framing, our own checks on top where it is lenient (see HttpParser), the size limits.
class RequestReader {
public:
    enum class Result { NeedMore, Done, Failed };

    RequestReader(size_t maxHeaderBytes, size_t maxBodyBytes);
    ~RequestReader();
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    // Parses from the start of `in` (the bytes not yet used) and sets `used` to what it took; the caller drops
    // those and calls again with more. Done: Request() is whole. Failed: FailStatus() is the answer to give
    // (400, 413, 431) and the connection cannot be read further.
    Result Feed(std::string_view in, size_t& used);
    // Ready for the next request of the connection.
    void Reset();

    // Once the head has been read: the client waits for "100 Continue" before it sends the body.
    bool ExpectsContinue() const;
    bool HeadDone() const;
    bool KeepAlive() const;
    HttpRequest& Request();
    int FailStatus() const;
    // The decoded path of the request, when its first line got that far ("" otherwise).
    const std::string& Path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Lumora::Server
