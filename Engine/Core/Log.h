#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogMessage {
    LogType type = LogType::Info;
    std::string text;
    std::string stackTrace;
};

// The process log. Listeners may log from inside their callback; such nested messages are dispatched too,
// up to a fixed depth, so a listener that always logs cannot recurse for ever. Safe to call from any thread.
class Log {
public:
    using Listener = std::function<void(const LogMessage&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(std::string_view text, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

    // Returns an id for RemoveListener. Listeners added during dispatch first hear the next message.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void RemoveAllListeners();

    // Messages below this level are not echoed to stderr (listeners hear everything).
    static void SetConsoleLevel(LogType minimum);
    static void SetConsoleEnabled(bool enabled);

    static const char* TypeName(LogType type);

    // Listeners run on the main thread only. A message written on another thread is echoed at once and
    // handed to listeners when the main loop next calls DispatchPending.
    static void SetMainThread();
    static void DispatchPending();
};

}  // namespace Engine
