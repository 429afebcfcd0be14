/*
 * Writes each code to the given stream under a lock, so concurrent sends do not mix their lines.
 */
#include "Server/Sms/ConsoleSmsSender.h"

#include <ostream>

namespace Lumora::Server {

ConsoleSmsSender::ConsoleSmsSender(std::ostream& out) : _out(out) {}

bool ConsoleSmsSender::Send(const std::string& phone, const std::string& code) {
    std::lock_guard<std::mutex> lock(_mutex);
    _out << "sms-console: code for " << MaskPhone(phone) << ": " << code << std::endl;
    return static_cast<bool>(_out);
}

std::string ConsoleSmsSender::MaskPhone(const std::string& phone) {
    // With seven characters, the three leading and four trailing ones would show everything.
    if (phone.size() < 8) return std::string(phone.size(), '*');
    return phone.substr(0, 3) + "****" + phone.substr(phone.size() - 4);
}

}  // namespace Lumora::Server
