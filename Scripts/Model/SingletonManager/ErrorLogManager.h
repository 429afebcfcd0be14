#pragma once

#include "Engine/Core/Log.h"
#include "Scripts/Tools/Singleton.h"

#include <string>
#include <vector>

// The error report. Once the privacy statement is accepted, every error or exception in the log is shown in
// the shell's log text for 15 s and, the first time its message text occurs since the last scene change, sent
// to the statistics log endpoint as a GET whose query carries the phone, the scene, the message, the stack
// trace and the device text.
class ErrorLogManager : public Singleton<ErrorLogManager> {
public:
    static constexpr double OverlaySeconds = 15.0;
    static constexpr size_t OverlayLineUnits = 120;
    static constexpr size_t OverlayMaxLines = 50;

    ErrorLogManager() = default;
    ~ErrorLogManager();
    ErrorLogManager(const ErrorLogManager&) = delete;
    ErrorLogManager& operator=(const ErrorLogManager&) = delete;

    // The message texts reported since the last scene change, compared exactly.
    void AddLogData(const std::string& text);
    bool IsHaveLogData(const std::string& text) const;
    void ClearLogData();
    // The global reset of a scene change through the scene switcher: the same messages are reported again.
    static void ClearSent();

    // The log's message handler. Re-entered when sending logs an error (no network); the message is recorded
    // before the request is made, so the pair does not repeat.
    void LogMessageReceived(const std::string& logString, const std::string& stackTrace, Engine::LogType type);
    // Hooks LogMessageReceived onto the process log, once; the shell does it when it starts.
    void StartListening();
    void StopListening();

    // The overlay text: every line cut into pieces of at most 120 UTF-16 units, the last 50 pieces kept.
    static std::string OverlayText(const std::string& text);
    // "Phone=…&SceneName=…&Message=…&StackTrace=…&VersionOS=…", values form-escaped; the login token is taken
    // out of the message and the stack trace.
    static std::string ReportQuery(const std::string& logString, const std::string& stackTrace);

private:
    std::vector<std::string> _logDataList;
    int _listener = 0;
    bool _listening = false;
};
