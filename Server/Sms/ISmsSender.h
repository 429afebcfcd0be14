#pragma once

#include <string>

namespace Lumora::Server {

// Delivers one verification code to one phone. Called from request threads, possibly several at once.
class ISmsSender {
public:
    virtual ~ISmsSender() = default;

    // False when the code could not be handed over; the caller then tells the user and keeps no code.
    virtual bool Send(const std::string& phone, const std::string& code) = 0;
};

}  // namespace Lumora::Server
