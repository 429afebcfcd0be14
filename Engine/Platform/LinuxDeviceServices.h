#pragma once

#include "Engine/Platform/DeviceServices.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Device services on a Linux desktop. Machine facts are read once at construction; brightness and the
// other settable values live in memory (the window front end applies what it can).
class LinuxDeviceServices : public DeviceServices {
public:
    // Starts a program with the given argv (argv[0] is looked up on PATH); true when it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // An empty dataFolder picks the default (see ResolveDataPath).
    explicit LinuxDeviceServices(std::string dataFolder = "");

    // Replaces the real process start, for tests and for front ends that open links themselves.
    void SetLauncher(Launcher launcher);
    // A reachability from settings wins over what the routing table says; nullopt goes back to detection.
    void SetForcedReachability(std::optional<NetworkReachability> reachability);

    // The configured folder, else $XDG_DATA_HOME/lumora (when absolute), else $HOME/.local/share/lumora,
    // else a per-user folder under the temp folder. Null or empty inputs count as unset.
    static std::string ResolveDataPath(const std::string& configured, const char* xdgDataHome, const char* home,
                                       const std::string& tempFolder);
    // Whether /proc/net/route or /proc/net/ipv6_route text holds a usable default route off the loopback.
    static bool HasDefaultRoute(const std::string& ipv4Table, const std::string& ipv6Table);
    static bool SpawnDetached(const std::vector<std::string>& argv);

    std::string PersistentDataPath() const override { return _dataPath; }

    std::string AppVersion() const override;
    void SetAppVersion(const std::string& version) override;
    std::string AppIdentifier() const override;
    void SetAppIdentifier(const std::string& identifier) override;
    std::string ProductName() const override;
    void SetProductName(const std::string& name) override;

    std::string DeviceModel() const override { return _deviceModel; }
    std::string DeviceName() const override { return _deviceName; }
    std::string DeviceType() const override { return "Desktop"; }
    std::string OperatingSystem() const override { return _operatingSystem; }
    std::string ProcessorType() const override { return _processorType; }
    int ProcessorCount() const override { return _processorCount; }
    int ProcessorFrequencyMHz() const override { return _processorFrequencyMHz; }
    int SystemMemoryMB() const override { return _systemMemoryMB; }
    std::string DeviceUniqueId() override;

    GraphicsInfo Graphics() const override;
    void SetGraphics(const GraphicsInfo& info) override;

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    void SetScreenSize(int width, int height) override;
    float Dpi() const override;
    void SetDpi(float dpi) override;
    ScreenOrientation Orientation() const override;
    void SetOrientation(ScreenOrientation orientation) override;
    void SetResolution(int width, int height, bool fullScreen) override;
    bool FullScreen() const override;

    NetworkReachability Reachability() const override;
    bool OpenUrl(const std::string& url) override;

    void Quit() override { _quit = true; }
    bool QuitRequested() const override { return _quit; }

    float Brightness() const override;
    void SetBrightness(float brightness) override;
    int SleepTimeout() const override;
    void SetSleepTimeout(int timeout) override;
    int TargetFrameRate() const override;
    void SetTargetFrameRate(int framesPerSecond) override;

    TimePoint UtcNow() const override;
    TimePoint LocalNow() const override;
    int LocalUtcOffsetMinutes() const override;

private:
    void ReadMachineFacts();

    std::string _dataPath;
    std::string _deviceModel;
    std::string _deviceName;
    std::string _operatingSystem;
    std::string _processorType;
    int _processorCount = 1;
    int _processorFrequencyMHz = 0;
    int _systemMemoryMB = 0;

    mutable std::mutex _mutex;
    std::string _appVersion = "1.0.0";
    std::string _appIdentifier = "org.lumora.app";
    std::string _productName = "Lumora";
    std::string _uniqueId;
    GraphicsInfo _graphics;
    int _width = 1280;
    int _height = 720;
    float _dpi = 96.0f;
    ScreenOrientation _orientation = ScreenOrientation::LandscapeLeft;
    bool _fullScreen = false;
    std::optional<NetworkReachability> _forcedReachability;
    float _brightness = 1.0f;
    int _sleepTimeout = SleepSystemSetting;
    int _targetFrameRate = FrameRatePlatformDefault;
    Launcher _launcher;
    std::atomic<bool> _quit{false};
};

}  // namespace Engine
