/*
 * Sets up the process-wide engine state for one test and takes it down again. The device and
 * preferences are installed before the runtime is created, and the runtime is destroyed before
 * they go, so it can use them for its whole life. The log listener covers that entire span and
 * fills the list that the log queries search.
 */
#include "Tests/Support/EngineTest.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/Prefs.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace Lumora::Testing {

void EngineTest::SetUp() {
    Engine::StaticReset::RunAll();
    Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
    _logListener = Engine::Log::AddListener([this](const Engine::LogMessage& m) { _logs.push_back(m); });
    Engine::Random::Seed(12345);
    Engine::Random::ClearScripted();

    _dataPath = (_temp.Path() / "data").string();
    std::filesystem::create_directories(_dataPath);
    _device = std::make_unique<Engine::FakeDeviceServices>();
    _device->Info.PersistentDataPath = _dataPath;
    Engine::Device::SetCurrent(_device.get());

    _prefs = Engine::Preferences::OpenInMemory();
    Engine::Prefs::SetInstance(_prefs.get());

    _runtime = std::make_unique<Engine::Runtime>();
}

void EngineTest::TearDown() {
    _runtime.reset();
    // The global pointer is cleared before its owner frees the object, so it does not dangle in
    // between.
    Engine::Prefs::SetInstance(nullptr);
    _prefs.reset();
    Engine::Device::SetCurrent(nullptr);
    _device.reset();
    Engine::Log::RemoveListener(_logListener);
    Engine::StaticReset::RunAll();
}

void EngineTest::UseFilePreferences() {
    auto prefs = std::make_unique<Engine::Preferences>();
    ASSERT_TRUE(prefs->Open((_temp.Path() / "prefs.db").string()));
    // The new store is installed before the assignment below destroys the old one. If opening
    // fails, the assertion returns early and the in-memory store stays.
    Engine::Prefs::SetInstance(prefs.get());
    _prefs = std::move(prefs);
}

bool EngineTest::LogContains(std::string_view text) const {
    return LogCount(text) > 0;
}

size_t EngineTest::LogCount(std::string_view text) const {
    size_t n = 0;
    for (auto& m : _logs) {
        if (m.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

bool EngineTest::StepUntil(const std::function<bool()>& done, double realSeconds, double dt) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the first step, so one that already holds runs no frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Step(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Lumora::Testing
