/*
 * Lets a test read codes back from text: Send prints through the console sender into a string
 * stream, and the readers search or count that text under the same mutex, so they see whole lines.
 */
#include "Tests/ServerSupport/CapturedSms.h"

#include <algorithm>
#include <regex>

namespace Lumora::Testing {

bool CapturedSms::Send(const std::string& phone, const std::string& code) {
    std::lock_guard<std::mutex> lock(_mutex);
    return _console.Send(phone, code);
}

std::string CapturedSms::LastCodeFor(const std::string& phone) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::istringstream lines(_out.str());
    const std::regex format(R"(^sms-console: code for (\S+): (\d{6})$)");
    const std::string masked = Server::ConsoleSmsSender::MaskPhone(phone);
    std::string line;
    std::string code;
    while (std::getline(lines, line)) {
        std::smatch match;
        // A later match overwrites an earlier one: after 111111 and then 222222 for one phone, the
        // result is 222222.
        if (std::regex_match(line, match, format) && match[1] == masked) code = match[2];
    }
    return code;
}

int CapturedSms::Lines() {
    std::lock_guard<std::mutex> lock(_mutex);
    const std::string text = _out.str();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace Lumora::Testing
