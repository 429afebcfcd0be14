#pragma once

#include "Engine/Platform/GraphicsInfo.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// How OpenUrl treats a link: Web and Mail go to the system browser or mail program, Store links have no
// store to go to on desktop, everything else is refused.
enum class UrlKind { Web, Mail, Store, Refused };

// The one seam to the device: facts about the machine and the app, the screen as the window front end
// reports it, network reachability, the system browser, quitting and the clock. The window front end and
// the app loop read the settable values (resolution, orientation, frame rate, quit) and apply them.
class DeviceServices {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr int SleepNever = -1;
    static constexpr int SleepSystemSetting = -2;
    static constexpr int FrameRatePlatformDefault = -1;

    virtual ~DeviceServices() = default;

    // Never empty.
    virtual std::string PersistentDataPath() const = 0;

    virtual std::string AppVersion() const = 0;
    virtual void SetAppVersion(const std::string& version) = 0;
    virtual std::string AppIdentifier() const = 0;
    virtual void SetAppIdentifier(const std::string& identifier) = 0;
    virtual std::string ProductName() const = 0;
    virtual void SetProductName(const std::string& name) = 0;

    virtual std::string DeviceModel() const = 0;
    virtual std::string DeviceName() const = 0;
    virtual std::string DeviceType() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual std::string ProcessorType() const = 0;
    virtual int ProcessorCount() const = 0;
    virtual int ProcessorFrequencyMHz() const = 0;
    virtual int SystemMemoryMB() const = 0;
    // A random identifier per install (32 hex characters), kept in the data folder.
    virtual std::string DeviceUniqueId() = 0;

    virtual GraphicsInfo Graphics() const = 0;
    virtual void SetGraphics(const GraphicsInfo& info) = 0;
    std::string GraphicsDeviceName() const { return Graphics().DeviceName; }

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual void SetScreenSize(int width, int height) = 0;
    virtual float Dpi() const = 0;
    virtual void SetDpi(float dpi) = 0;
    virtual ScreenOrientation Orientation() const = 0;
    // Portrait and landscape swap width and height when the current size does not fit them.
    virtual void SetOrientation(ScreenOrientation orientation) = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual bool FullScreen() const = 0;

    virtual NetworkReachability Reachability() const = 0;

    // True when the link was handed to the system; see UrlKind for what is refused.
    virtual bool OpenUrl(const std::string& url) = 0;

    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;

    // 0..1; values outside are clamped.
    virtual float Brightness() const = 0;
    virtual void SetBrightness(float brightness) = 0;
    virtual int SleepTimeout() const = 0;
    virtual void SetSleepTimeout(int timeout) = 0;
    virtual int TargetFrameRate() const = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;

    virtual TimePoint UtcNow() const = 0;
    // UtcNow shifted by the local offset, so that reading it as UTC gives the local wall-clock time.
    virtual TimePoint LocalNow() const = 0;
    virtual int LocalUtcOffsetMinutes() const = 0;

    // Shared rules, so every implementation (and the fake) treats links and orientations alike.
    static UrlKind ClassifyUrl(std::string_view url);
    static std::pair<int, int> FitToOrientation(int width, int height, ScreenOrientation orientation);
    static float ClampBrightness(float brightness);
    // "none", "carrier", "lan" (any case); nullopt for anything else, including empty.
    static std::optional<NetworkReachability> ParseReachability(std::string_view text);
    static bool IsValidUniqueId(std::string_view id);
};

}  // namespace Engine
