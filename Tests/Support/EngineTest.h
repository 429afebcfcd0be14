#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/FakeDeviceServices.h"
#include "Engine/Platform/Preferences.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora::Testing {

// A fresh engine per test: Null backends, an exact clock (20 ms frames unless told otherwise), a seeded random
// source, a recording fake device whose data folder is a temp folder, in-memory preferences, every process-wide
// static back at its start value, and the log captured.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine::Runtime& Rt() { return *_runtime; }
    Engine::FakeDeviceServices& Device() { return *_device; }
    Engine::Preferences& Preferences() { return *_prefs; }
    const TempDir& Data() const { return _temp; }
    std::string DataPath() const { return _dataPath; }

    void Step(double dt = -1) { _runtime->Step(dt > 0 ? dt : _runtime->DefaultFrameSeconds()); }
    void RunFrames(int n, double dt = -1) { _runtime->RunFrames(n, dt); }
    void RunFor(double seconds, double dt = -1) { _runtime->RunFor(seconds, dt); }
    // Steps frames until `done`, with real time passing between them for worker threads, servers and child
    // processes; `realSeconds` bounds the wait (it is not an assertion about speed).
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 30.0, double dt = -1);

    const std::vector<Engine::LogMessage>& Logs() const { return _logs; }
    bool LogContains(std::string_view text) const;
    size_t LogCount(std::string_view text) const;
    void ClearLogs() { _logs.clear(); }

    // Replaces the in-memory preferences with a file store in the data folder (for reopen/durability tests).
    void UseFilePreferences();

private:
    TempDir _temp;
    std::string _dataPath;
    std::unique_ptr<Engine::FakeDeviceServices> _device;
    std::unique_ptr<Engine::Preferences> _prefs;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::vector<Engine::LogMessage> _logs;
    int _logListener = 0;
};

}  // namespace Lumora::Testing
