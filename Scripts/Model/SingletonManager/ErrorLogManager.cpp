/*
 * Listens to the process log and turns errors and exceptions into an on-screen text and a report
 * request. Each accepted message is shown, but only one whose key is not yet in _logDataList is
 * sent. The key is stored before anything is sent, because sending can itself log and re-enter the
 * handler. The login token is removed from both the shown text and the query.
 */
#include "Scripts/Model/SingletonManager/ErrorLogManager.h"

#include "Engine/Net/Url.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpFromConfig.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/Model/SingletonManager/VersionOSManager.h"
#include "Scripts/Tools/BackendHttp.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <memory>

namespace {

std::string WithoutToken(std::string text) {
    const std::string& token = GameStatic::User_token;
    // Needed for the loop to end: an empty token would be found at the same position for ever.
    if (token.empty()) return text;
    // The search resumes where the token was cut out, since the following text has moved up to
    // that position.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
        text.erase(at, token.size());
    }
    return text;
}

// Bytes of the UTF-8 sequence starting at `lead`; a stray byte counts alone.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

// Pieces of at most `units` UTF-16 units (a character above U+FFFF takes two and is never split).
void CutLine(const std::string& line, size_t units, std::vector<std::string>& pieces) {
    if (line.empty()) {
        pieces.emplace_back();
        return;
    }
    size_t start = 0;
    size_t used = 0;
    size_t at = 0;
    while (at < line.size()) {
        // The length is capped at the bytes left, so a sequence cut off at the end of the line is
        // not read past it.
        size_t length = std::min(SequenceLength(static_cast<unsigned char>(line[at])), line.size() - at);
        const size_t cost = length == 4 ? 2 : 1;
        // Reached when a two-unit character meets one free unit: with 119 of 120 used, the piece
        // closes at 119 and the character opens the next one.
        if (used + cost > units) {
            pieces.push_back(line.substr(start, at - start));
            start = at;
            used = 0;
        }
        used += cost;
        at += length;
        // Closing a full piece at once leaves nothing over at the end of the line, so exactly 120
        // ASCII characters give one piece and 250 give pieces of 120, 120 and 10.
        if (used == units) {
            pieces.push_back(line.substr(start, at - start));
            start = at;
            used = 0;
        }
    }
    if (start < line.size()) pieces.push_back(line.substr(start));
}

constexpr const char* kReportName = "应用报错日志";

// What de-duplication compares. A failed report logs its state line followed by the client's error text, which
// can differ every time ("... after 301 milliseconds"); compared whole, each failure would start one more report
// for as long as the endpoint fails. Cut to the state line it is reported once.
std::string SentKey(const std::string& logString) {
    // For example, "Info:应用报错日志\nstate\ndetail" is compared as "Info:应用报错日志\nstate"; a message
    // without this prefix is compared whole.
    const std::string prefix = std::string("Info:") + kReportName + "\n";
    if (logString.compare(0, prefix.size(), prefix) != 0) return logString;
    const size_t stateEnd = logString.find('\n', prefix.size());
    return stateEnd == std::string::npos ? logString : logString.substr(0, stateEnd);
}

}  // namespace

ErrorLogManager::~ErrorLogManager() {
    // The listener captures this, so it has to be unhooked before the object goes away.
    StopListening();
}

void ErrorLogManager::AddLogData(const std::string& text) {
    _logDataList.push_back(text);
}

bool ErrorLogManager::IsHaveLogData(const std::string& text) const {
    return std::find(_logDataList.begin(), _logDataList.end(), text) != _logDataList.end();
}

void ErrorLogManager::ClearLogData() {
    _logDataList.clear();
}

void ErrorLogManager::ClearSent() {
    GetInstance().ClearLogData();
}

void ErrorLogManager::LogMessageReceived(const std::string& logString, const std::string& stackTrace,
                                         Engine::LogType type) {
    if (!GameStatic::IsMyUserStatement) return;
    // Also ends the nested calls caused by the Info and Warning lines that are logged while a
    // message is being handled.
    if (type != Engine::LogType::Error && type != Engine::LogType::Exception) return;

    const char* typeName = type == Engine::LogType::Error ? "Error" : "Exception";
    const std::string overlay = UtilityTool::StringUtility::Format("{0}日志:\n{1}跟踪:\n{2}", std::string(typeName),
                                                                   WithoutToken(logString), WithoutToken(stackTrace));
    // Comes before the duplicate test, so a repeated error is shown again although it is not sent
    // again.
    ShellBoxes::ShowLogText(OverlayText(overlay), OverlaySeconds);

    const std::string key = SentKey(logString);
    if (IsHaveLogData(key)) return;
    AddLogData(key);

    const std::string query = ReportQuery(logString, stackTrace);
    auto config = std::make_shared<HttpFromConfig>(kReportName, query);
    // A Warning, because an Error here would come back into this handler as a new message to
    // report.
    Engine::Log::Warning("Editor调试:" + config->Url);
    BackendHttp::GetDate(std::move(config));
}

void ErrorLogManager::StartListening() {
    if (_listening) return;
    _listening = true;
    _listener = Engine::Log::AddListener([this](const Engine::LogMessage& message) {
        LogMessageReceived(message.text, message.stackTrace, message.type);
    });
}

void ErrorLogManager::StopListening() {
    // Without a registration _listener holds no valid number, so there is nothing to remove.
    if (!_listening) return;
    _listening = false;
    Engine::Log::RemoveListener(_listener);
}

// Splits at line breaks first and then by length. An empty line stays as an empty piece and counts
// towards the limit.
std::string ErrorLogManager::OverlayText(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        CutLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start), OverlayLineUnits,
                pieces);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The end of the text is kept: of 130 pieces the first 80 are dropped and pieces 80 to 129 are
    // joined.
    const size_t first = pieces.size() > OverlayMaxLines ? pieces.size() - OverlayMaxLines : 0;
    std::string joined;
    for (size_t i = first; i < pieces.size(); ++i) {
        if (i > first) joined += '\n';
        joined += pieces[i];
    }
    return joined;
}

// The token is taken out before escaping, since escaping could change its characters and it would
// no longer match.
std::string ErrorLogManager::ReportQuery(const std::string& logString, const std::string& stackTrace) {
    using Engine::EscapeForm;
    return "Phone=" + EscapeForm(GameStatic::User_phone) +
           "&SceneName=" + EscapeForm(UtilityTool::ScenesUtility::GetActiveScene()) +
           "&Message=" + EscapeForm(WithoutToken(logString)) + "&StackTrace=" + EscapeForm(WithoutToken(stackTrace)) +
           "&VersionOS=" + EscapeForm(VersionOSManager::GetInstance().VersionStart());
}
