#pragma once

#include "Server/Sms/ISmsSender.h"

#include <iosfwd>
#include <mutex>
#include <string>

namespace Lumora::Server {

// Development only: prints each code on a line of its own instead of sending it, e.g.
// "sms-console: code for 138****0000: 123456". Never chosen unless asked for by name.
class ConsoleSmsSender : public ISmsSender {
public:
    explicit ConsoleSmsSender(std::ostream& out);

    bool Send(const std::string& phone, const std::string& code) override;

    // "13800000000" -> "138****0000"; shorter texts are masked whole.
    static std::string MaskPhone(const std::string& phone);

private:
    std::mutex _mutex;
    std::ostream& _out;
};

}  // namespace Lumora::Server
