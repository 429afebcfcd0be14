/*
 * Sets up a loopback port whose accept queue is filled by the object's own connection. Both
 * sockets stay open until the destructor, since closing either would end the blockage.
 */
#include "Engine/Net/UnansweredListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Engine {

UnansweredListener::UnansweredListener() {
    _listener = socket(AF_INET, SOCK_STREAM, 0);
    if (_listener < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then reads it back into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    // A backlog of 0 holds one connection; the filler takes it, and later handshakes get no answer.
    if (bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(_listener, 0) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        return;
    }
    _filler = socket(AF_INET, SOCK_STREAM, 0);
    if (_filler < 0 || connect(_filler, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) return;
    // Stored last, so Valid() is true only when every step succeeded.
    _port = ntohs(addr.sin_port);
}

UnansweredListener::~UnansweredListener() {
    if (_filler >= 0) close(_filler);
    if (_listener >= 0) close(_listener);
}

}  // namespace Engine
