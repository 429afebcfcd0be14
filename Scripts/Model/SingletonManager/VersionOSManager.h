#pragma once

#include "Scripts/Tools/Singleton.h"

#include <string>

// The device and application facts, built once on first use: as labelled text lines (sent with every error
// report) and as a record (sent with the code login). Nothing rebuilds them, so the phone line keeps the
// number known at that moment.
class VersionOSManager : public Singleton<VersionOSManager> {
public:
    // Each field holds its whole labelled line; the field order is the key order of the JSON.
    struct VersionOSConfig {
        std::string version;
        std::string platform;
        std::string productName;
        std::string deviceModel;
        std::string deviceName;
        std::string deviceType;
        std::string systemMemorySize;
        std::string operatingSystem;
        std::string deviceUniqueIdentifier;
        std::string processorType;
        std::string processorCount;
        std::string processorFrequency;
        std::string graphicsDeviceID;
        std::string graphicsDeviceName;
        std::string graphicsMemorySize;
        std::string graphicsDeviceType;
        std::string graphicsDeviceVendor;
        std::string graphicsDeviceVendorID;
        std::string graphicsDeviceVersion;
        std::string graphicsMultiThreaded;
        std::string supportedRenderTargetCount;
        std::string Screen;
    };

    VersionOSManager();

    // The 23 lines joined by "\n".
    const std::string& VersionStart() const { return _versionInfo; }
    const VersionOSConfig& Config() const { return _config; }
    void Init();
    std::string GetVersionOSInfo() const;
    static int GetSystemMemorySize();

private:
    std::string _versionInfo;
    VersionOSConfig _config;
};
