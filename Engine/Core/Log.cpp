/*
 * Log messages go from any thread to stderr and to registered listeners. Write echoes under the
 * mutex, then either queues the message, when called off the main thread, or runs the listeners
 * directly. DispatchPending later delivers the queued ones, so call it regularly on the main
 * thread. The depth counter spans both delivery loops and tells the removal methods whether
 * entries may be erased now or only flagged.
 */
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

struct Entry {
    int id;
    Log::Listener fn;
    bool removed = false;
};

struct LogState {
    std::vector<Entry> listeners;
    int nextId = 1;
    // Delivery loops now on the stack; above 0, entries are only flagged, so the loops' indices
    // stay valid.
    int depth = 0;
    LogType consoleLevel = LogType::Info;
    bool consoleEnabled = true;
    // Defaults to whichever thread touches the log first, until SetMainThread names another.
    std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;  // console output and the cross-thread queue
    std::vector<LogMessage> pending;
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr int kMaxDepth = 4;
constexpr size_t kMaxPending = 4096;

}  // namespace

const char* Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Info:
            return "info";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Exception:
            return "exception";
    }
    return "info";
}

void Log::Info(std::string_view text) {
    Write(LogType::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogType::Error, text);
}
void Log::Exception(std::string_view text, std::string_view stackTrace) {
    Write(LogType::Exception, text, stackTrace);
}

void Log::Write(LogType type, std::string_view text, std::string_view stackTrace) {
    LogState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Compares enum order: a level of Warning (1) prints Warning, Error and Exception but not
        // Info.
        if (s.consoleEnabled && static_cast<int>(type) >= static_cast<int>(s.consoleLevel)) {
            std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), static_cast<int>(text.size()), text.data());
            if (!stackTrace.empty()) {
                std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
            }
        }
        if (std::this_thread::get_id() != s.mainThread) {
            // Bounded: a process whose main thread never dispatches (a server) must not grow without end.
            if (s.pending.size() < kMaxPending) {
                // Copies the text, since the caller's views may be gone by dispatch. Once 4096
                // wait, further messages are echoed but never reach listeners.
                s.pending.push_back(LogMessage{type, std::string(text), std::string(stackTrace)});
            }
            return;
        }
    }
    // The lock is released by now, so a listener can log without deadlock. One that always logs
    // hears messages at depths 0 to 3; the fifth is only echoed.
    if (s.depth >= kMaxDepth) return;
    LogMessage message{type, std::string(text), std::string(stackTrace)};
    ++s.depth;
    // Index loop: a listener may add listeners (appended, not called for this message) or remove some.
    const size_t count = s.listeners.size();
    for (size_t i = 0; i < count && i < s.listeners.size(); ++i) {
        if (s.listeners[i].removed) continue;
        // Calls a copy, because a listener that adds another may reallocate the vector and destroy
        // the function being run.
        Listener fn = s.listeners[i].fn;
        fn(message);
    }
    --s.depth;
    // Only the outermost loop erases; an inner one would shift entries under its caller.
    if (s.depth == 0) {
        std::erase_if(s.listeners, [](const Entry& e) { return e.removed; });
    }
}

void Log::SetMainThread() {
    State().mainThread = std::this_thread::get_id();
}

void Log::DispatchPending() {
    LogState& s = State();
    std::vector<LogMessage> pending;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Messages queued by other threads during delivery land in the emptied vector and wait for
        // the next call.
        pending.swap(s.pending);
    }
    for (auto& m : pending) {
        // Counts as one level, so logging from these listeners starts at depth 1.
        ++s.depth;
        const size_t count = s.listeners.size();
        for (size_t i = 0; i < count && i < s.listeners.size(); ++i) {
            if (s.listeners[i].removed) continue;
            Listener fn = s.listeners[i].fn;
            fn(m);
        }
        --s.depth;
    }
    if (s.depth == 0) std::erase_if(s.listeners, [](const Entry& e) { return e.removed; });
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    int id = s.nextId++;
    s.listeners.push_back(Entry{id, std::move(listener)});
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    for (auto& e : s.listeners) {
        // A flagged listener is skipped at once, even for the message being delivered. An unknown
        // id changes nothing.
        if (e.id == id) e.removed = true;
    }
    if (s.depth == 0) std::erase_if(s.listeners, [](const Entry& e) { return e.removed; });
}

void Log::RemoveAllListeners() {
    LogState& s = State();
    // Flags only present entries, so a listener added later in the same callback survives.
    for (auto& e : s.listeners) e.removed = true;
    if (s.depth == 0) s.listeners.clear();
}

void Log::SetConsoleLevel(LogType minimum) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.consoleLevel = minimum;
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.consoleEnabled = enabled;
}

}  // namespace Engine
