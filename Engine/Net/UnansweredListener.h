#pragma once

#include <string>

namespace Engine {

// A port on 127.0.0.1 that never completes a TCP handshake: its accept queue is full and nobody accepts, so the
// kernel drops every new connection attempt. Connecting to it runs into the connect time-out, which no other
// loopback setup can produce.
class UnansweredListener {
public:
    UnansweredListener();
    ~UnansweredListener();
    UnansweredListener(const UnansweredListener&) = delete;
    UnansweredListener& operator=(const UnansweredListener&) = delete;

    bool Valid() const { return _port > 0; }
    int Port() const { return _port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _listener = -1;
    int _filler = -1;
    int _port = 0;
};

}  // namespace Engine
