/*
 * Hands out the process-wide device services through one atomic pointer, with a lazily built
 * default behind it.
 */
#include "Engine/Platform/Device.h"

#include "Engine/Platform/LinuxDeviceServices.h"

#include <atomic>

namespace Engine {
namespace {

std::atomic<DeviceServices*> g_current{nullptr};

DeviceServices& Default() {
    static LinuxDeviceServices services;
    return services;
}

}  // namespace

void Device::SetCurrent(DeviceServices* services) {
    // Release pairs with the acquire in Current: a thread that sees the new pointer also sees the
    // object's earlier writes.
    g_current.store(services, std::memory_order_release);
}

DeviceServices& Device::Current() {
    DeviceServices* current = g_current.load(std::memory_order_acquire);
    return current ? *current : Default();
}

}  // namespace Engine
