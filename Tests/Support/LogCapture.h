/*
 * Registers a log listener for the lifetime of an object and searches the stored messages by
 * substring.
 */
#pragma once

#include "Engine/Core/Log.h"

#include <string>
#include <vector>

namespace Lumora::Testing {

// Collects every log message while alive.
class LogCapture {
public:
    // The listener holds `this`, so the object must stay at its address; a copy would also remove
    // the same listener id a second time.
    LogCapture() {
        _id = Engine::Log::AddListener([this](const Engine::LogMessage& m) { Messages.push_back(m); });
    }
    ~LogCapture() { Engine::Log::RemoveListener(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Both the type and the text must match; an empty `part` matches any message of that type.
    bool Contains(Engine::LogType type, const std::string& part) const {
        for (const auto& m : Messages) {
            if (m.type == type && m.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    bool AnyContains(const std::string& part) const {
        for (const auto& m : Messages) {
            if (m.text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<Engine::LogMessage> Messages;

private:
    int _id = 0;
};

}  // namespace Lumora::Testing
