/*
 * Answers device queries from plain in-memory fields that a test can set, and keeps a log of what
 * the code under test asked for. Facts about the machine live in the public Info, while screen,
 * clock, network and quit state sit in private fields behind setters. Getters return the current
 * state; the history accessors return what was requested, which can differ when a rule clamps or
 * refuses a value. There is no locking, so calls from several threads need their own
 * synchronisation.
 */
#pragma once

#include "Engine/Platform/DeviceServices.h"

#include <string>
#include <vector>

namespace Engine {

// Device services for tests: fixed, settable facts and clock, nothing touches the machine, and every
// request the code makes (links, quits, orientation and brightness changes) is recorded.
class FakeDeviceServices : public DeviceServices {
public:
    // Starting values for the machine and app facts. The overrides below read them at call time,
    // so editing Info in the middle of a test changes the next answer.
    struct Facts {
        std::string PersistentDataPath = "/tmp/lumora-fake";
        std::string AppIdentifier = "org.lumora.app";
        std::string ProductName = "Lumora";
        std::string DeviceModel = "FakeModel";
        std::string DeviceName = "fake-device";
        std::string DeviceType = "Handheld";
        std::string OperatingSystem = "FakeOS 1.0";
        std::string ProcessorType = "FakeCPU";
        int ProcessorCount = 4;
        int ProcessorFrequencyMHz = 2000;
        int SystemMemoryMB = 4096;
        // 32 lowercase hex characters, so the default passes IsValidUniqueId. The getter does no
        // check, so a test may put in any other text.
        std::string DeviceUniqueId = "0123456789abcdef0123456789abcdef";
    };

    // Shared with the interface setters: SetAppIdentifier and SetProductName write into this same
    // struct, replacing what a test put there.
    Facts Info;

    // Links are opened (recorded as opened) only when the shared rules accept them.
    const std::vector<std::string>& OpenUrlCalls() const { return _openUrlCalls; }
    // A subset of OpenUrlCalls in the same order: just the links for which OpenUrl returned true.
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    // Counts each Quit call, including repeats while a quit is already pending; ClearQuit leaves
    // it alone.
    int QuitCount() const { return _quitCount; }
    const std::vector<ScreenOrientation>& OrientationHistory() const { return _orientationHistory; }
    const std::vector<float>& BrightnessHistory() const { return _brightnessHistory; }
    // Lets a test go on after a quit. After Quit, ClearQuit, Quit, the flag is true and the count
    // is 2.
    void ClearQuit() { _quitRequested = false; }

    void SetReachability(NetworkReachability reachability) { _reachability = reachability; }
    void SetUtcNow(TimePoint now) { _utcNow = now; }
    // Time moves just through this and SetUtcNow, so two UtcNow calls in a row return the same
    // instant. A negative duration turns the clock back.
    void AdvanceClock(std::chrono::system_clock::duration by) { _utcNow += by; }
    void SetLocalUtcOffsetMinutes(int minutes) { _offsetMinutes = minutes; }

    std::string PersistentDataPath() const override { return Info.PersistentDataPath; }
    std::string AppVersion() const override { return _appVersion; }
    void SetAppVersion(const std::string& version) override { _appVersion = version; }
    std::string AppIdentifier() const override { return Info.AppIdentifier; }
    void SetAppIdentifier(const std::string& identifier) override { Info.AppIdentifier = identifier; }
    std::string ProductName() const override { return Info.ProductName; }
    void SetProductName(const std::string& name) override { Info.ProductName = name; }

    std::string DeviceModel() const override { return Info.DeviceModel; }
    std::string DeviceName() const override { return Info.DeviceName; }
    std::string DeviceType() const override { return Info.DeviceType; }
    std::string OperatingSystem() const override { return Info.OperatingSystem; }
    std::string ProcessorType() const override { return Info.ProcessorType; }
    int ProcessorCount() const override { return Info.ProcessorCount; }
    int ProcessorFrequencyMHz() const override { return Info.ProcessorFrequencyMHz; }
    int SystemMemoryMB() const override { return Info.SystemMemoryMB; }
    std::string DeviceUniqueId() override { return Info.DeviceUniqueId; }

    GraphicsInfo Graphics() const override { return _graphics; }
    void SetGraphics(const GraphicsInfo& info) override { _graphics = info; }

    int ScreenWidth() const override { return _width; }
    int ScreenHeight() const override { return _height; }
    void SetScreenSize(int width, int height) override;
    float Dpi() const override { return _dpi; }
    void SetDpi(float dpi) override { _dpi = dpi; }
    ScreenOrientation Orientation() const override { return _orientation; }
    void SetOrientation(ScreenOrientation orientation) override;
    void SetResolution(int width, int height, bool fullScreen) override;
    bool FullScreen() const override { return _fullScreen; }

    NetworkReachability Reachability() const override { return _reachability; }
    bool OpenUrl(const std::string& url) override;

    void Quit() override;
    bool QuitRequested() const override { return _quitRequested; }

    float Brightness() const override { return _brightness; }
    void SetBrightness(float brightness) override;
    int SleepTimeout() const override { return _sleepTimeout; }
    void SetSleepTimeout(int timeout) override { _sleepTimeout = timeout; }
    int TargetFrameRate() const override { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) override { _targetFrameRate = framesPerSecond; }

    TimePoint UtcNow() const override { return _utcNow; }
    // Derived from the UTC clock on each call, so moving the clock or changing the offset keeps
    // both in step. With the default start and an offset of 90, it reads as 01:30 on the same day.
    TimePoint LocalNow() const override { return _utcNow + std::chrono::minutes(_offsetMinutes); }
    int LocalUtcOffsetMinutes() const override { return _offsetMinutes; }

private:
    std::string _appVersion = "1.0.0";
    GraphicsInfo _graphics;
    // The default size is wider than tall, in agreement with the default LandscapeLeft
    // orientation. SetScreenSize and SetResolution store sizes as given and don't refit them to
    // the orientation.
    int _width = 1280;
    int _height = 720;
    float _dpi = 96.0f;
    ScreenOrientation _orientation = ScreenOrientation::LandscapeLeft;
    bool _fullScreen = false;
    NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool _quitRequested = false;
    int _quitCount = 0;
    float _brightness = 1.0f;
    int _sleepTimeout = SleepSystemSetting;
    int _targetFrameRate = FrameRatePlatformDefault;
    // 2024-01-01T00:00:00Z: a fixed start so tests that format dates are repeatable.
    TimePoint _utcNow = TimePoint(std::chrono::seconds(1704067200));
    int _offsetMinutes = 0;
    std::vector<std::string> _openUrlCalls;
    std::vector<std::string> _openedUrls;
    // Gets one entry per SetOrientation call, even when the value doesn't change; the initial
    // orientation isn't in it.
    std::vector<ScreenOrientation> _orientationHistory;
    std::vector<float> _brightnessHistory;
};

}  // namespace Engine
