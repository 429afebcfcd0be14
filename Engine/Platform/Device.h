#pragma once

#include "Engine/Platform/DeviceServices.h"

namespace Engine {

// Process-wide access to the device services. With none set, a default LinuxDeviceServices (made on first
// use, using the default data folder) answers.
class Device {
public:
    // Not owned; nullptr returns to the default. The caller keeps the instance alive while it is set.
    static void SetCurrent(DeviceServices* services);
    static DeviceServices& Current();
};

}  // namespace Engine
