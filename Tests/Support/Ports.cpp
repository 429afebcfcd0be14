#include "Tests/Support/Ports.h"

#include <cstdint>
#include <fstream>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace Lumora::Testing {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
}

// The first port the kernel hands to outgoing connections.
int FirstEphemeralPort() {
    std::ifstream in("/proc/sys/net/ipv4/ip_local_port_range");
    int first = 0;
    return in >> first && first > 0 ? first : 32768;
}

bool Binds(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = Loopback(port);
    const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    close(fd);
    return ok;
}

int KernelChosenPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = Loopback(0);
    socklen_t len = sizeof(addr);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace

int FreeLoopbackPort() {
    // Below the ephemeral range: a port the kernel chose there could be handed to one of the many outgoing
    // connections of the tests running beside this one before the server meant for it binds it. A random draw
    // keeps parallel test processes apart.
    constexpr int kLowest = 20000;
    const int end = FirstEphemeralPort();
    if (end - kLowest >= 1000) {
        thread_local std::mt19937 draw(std::random_device{}());
        std::uniform_int_distribution<int> pick(kLowest, end - 1);
        for (int attempt = 0; attempt < 64; ++attempt) {
            const int port = pick(draw);
            if (Binds(port)) return port;
        }
    }
    return KernelChosenPort();
}

bool LoopbackAccepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = Loopback(port);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    close(fd);
    return ok;
}

}  // namespace Lumora::Testing
