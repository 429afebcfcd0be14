#pragma once

#include <string>

namespace Engine {

// What the render backend knows about the graphics device; the Null backend leaves the defaults.
struct GraphicsInfo {
    int DeviceId = 0;
    std::string DeviceName = "Null";
    int MemoryMB = 0;
    std::string DeviceType = "Null";
    std::string Vendor;
    int VendorId = 0;
    std::string Version;
    bool MultiThreaded = false;
    int RenderTargetCount = 1;
};

}  // namespace Engine
