/*
 * Talks to a loopback server in two ways: PostRaw goes through httplib and splits the answer into
 * status, body and JSON, while RawExchange writes the given bytes to a bare socket, so a test can
 * send requests a regular client would not. Neither throws for a failed connection: the caller
 * sees Status 0 or an empty string.
 */
#include "Tests/ServerSupport/HttpReply.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace Lumora::Testing {

HttpReply PostRaw(int port, const std::string& path, const std::string& body, const std::string& token) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30, 0);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("X-Authorization-With", token);
    httplib::Result result = client.Post(path, headers, body, "application/json; charset=utf-8");
    HttpReply reply;
    if (!result) return reply;
    reply.Status = result->status;
    reply.Body = result->body;
    // With exceptions off, a body that isn't JSON becomes a discarded value, which is no object,
    // so Code() gives -9999.
    reply.Json = nlohmann::json::parse(reply.Body, nullptr, false);
    return reply;
}

std::string RawExchange(int port, const std::string& request, bool halfClose) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval timeout{30, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // The server may answer and close before it has read everything (an oversized body); later writes
        // then fail, which is fine.
        size_t sent = 0;
        while (sent < request.size()) {
            // MSG_NOSIGNAL makes a write to a closed connection fail instead of raising SIGPIPE,
            // which would end the test process. A call may also take only part: with 4096 of 10000
            // bytes taken, the next one sends the other 5904.
            ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        if (halfClose) ::shutdown(fd, SHUT_WR);
        char buffer[4096];
        for (;;) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // Zero means the server closed, a negative value an error or the timeout; what arrived
            // before is kept.
            if (n <= 0) break;
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return reply;
}

}  // namespace Lumora::Testing
