#pragma once

#include "Server/Sms/ConsoleSmsSender.h"
#include "Server/Sms/ISmsSender.h"

#include <mutex>
#include <sstream>
#include <string>

namespace Lumora::Testing {

// The console sender printing into memory, so a test reads each code the way a developer reads the console
// (the masked phone and the six digits). Called from the server's request threads.
class CapturedSms : public Server::ISmsSender {
public:
    bool Send(const std::string& phone, const std::string& code) override;
    // The code of the last line printed for `phone`; "" when none was.
    std::string LastCodeFor(const std::string& phone);
    // Lines printed so far, one per code sent.
    int Lines();

private:
    std::mutex _mutex;
    std::ostringstream _out;
    Server::ConsoleSmsSender _console{_out};
};

}  // namespace Lumora::Testing
