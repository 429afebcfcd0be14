/*
 * Collects device and application facts as labelled strings and offers them as plain text or as
 * JSON. Init asks the device, fills the record and joins its fields into the text;
 * GetVersionOSInfo later serializes that same record without asking the device again. The phone
 * number goes into the text only, not into the record or its JSON.
 */
#include "Scripts/Model/SingletonManager/VersionOSManager.h"

#include "Engine/Platform/Device.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/UtilityTool.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace {

// Patterns mark the place of an argument by its index: "{0}*{1}" with 1080 and 2400 gives
// "1080*2400".
template <class... Ts>
std::string Format(std::string_view format, const Ts&... args) {
    return UtilityTool::StringUtility::Format(format, args...);
}

}  // namespace

// Filling the record here means both getters have content as soon as the instance exists.
VersionOSManager::VersionOSManager() {
    Init();
}

void VersionOSManager::Init() {
    Engine::DeviceServices& device = Engine::Device::Current();
    const Engine::GraphicsInfo graphics = device.Graphics();
    VersionOSConfig& c = _config;
    // `c` is a reference to the member, so this empties the stored record and a repeated Init
    // starts from blank fields.
    c = VersionOSConfig();
    c.productName = "软件名称:" + device.ProductName();
    c.platform = "获取平台:" + UtilityTool::PlatformUtility::GetPlatform();
    c.version = "软件版本号:" + device.AppVersion();
    c.operatingSystem = "操作系统:" + device.OperatingSystem();
    c.Screen = Format("显卡分辨率:{0}*{1}", device.ScreenWidth(), device.ScreenHeight());
    c.deviceModel = "设备模型:" + device.DeviceModel();
    c.deviceName = "设备名称:" + device.DeviceName();
    c.deviceType = Format("设备类型:{0}", device.DeviceType());
    c.systemMemorySize = Format("系统内存（M）:{0}", GetSystemMemorySize());
    // The per-install random id, never anything that identifies the machine itself.
    c.deviceUniqueIdentifier = "设备唯一标识符:" + device.DeviceUniqueId();
    c.processorType = "CPU类型:" + device.ProcessorType();
    c.processorCount = Format("CPU处理核数:{0}", device.ProcessorCount());
    c.processorFrequency = Format("CPU处理器的频率:{0}", device.ProcessorFrequencyMHz());
    c.graphicsDeviceID = Format("显卡ID:{0}", graphics.DeviceId);
    c.graphicsDeviceName = "显卡名称:" + graphics.DeviceName;
    c.graphicsMemorySize = Format("显存（M）:{0}", graphics.MemoryMB);
    c.graphicsDeviceType = Format("显卡类型:{0}", graphics.DeviceType);
    c.graphicsDeviceVendor = "显卡供应商:" + graphics.Vendor;
    c.graphicsDeviceVendorID = Format("显卡供应唯一ID:{0}", graphics.VendorId);
    c.graphicsDeviceVersion = "显卡版本号:" + graphics.Version;
    c.graphicsMultiThreaded =
        Format("显卡是否支持多线程渲染:{0}", std::string(graphics.MultiThreaded ? "True" : "False"));
    c.supportedRenderTargetCount = Format("支持的渲染目标数量:{0}", graphics.RenderTargetCount);

    // This list sets the line order of the text, which differs from the JSON: productName leads
    // here, version there. A new field has to be added both here and in GetVersionOSInfo to appear
    // in both outputs. The pointers lead into _config, so the fields must be filled before the
    // lines are joined.
    const std::vector<const std::string*> lines = {
        &c.productName,
        &c.platform,
        &c.version,
        &c.operatingSystem,
        &c.Screen,
        &c.deviceModel,
        &c.deviceName,
        &c.deviceType,
        &c.systemMemorySize,
        &c.deviceUniqueIdentifier,
        &c.processorType,
        &c.processorCount,
        &c.processorFrequency,
        &c.graphicsDeviceID,
        &c.graphicsDeviceName,
        &c.graphicsMemorySize,
        &c.graphicsDeviceType,
        &c.graphicsDeviceVendor,
        &c.graphicsDeviceVendorID,
        &c.graphicsDeviceVersion,
        &c.graphicsMultiThreaded,
        &c.supportedRenderTargetCount,
    };
    // The phone line comes first and each further line brings its own leading newline, so 1 + 22
    // lines are joined by 22 newlines with none at the end. Assigning rather than appending drops
    // the text of an earlier Init.
    _versionInfo = "用户手机:" + GameStatic::User_phone;
    for (const std::string* line : lines) _versionInfo += "\n" + *line;
}

std::string VersionOSManager::GetVersionOSInfo() const {
    const VersionOSConfig& c = _config;
    // ordered_json keeps the keys in the order they are inserted below; the plain json type would
    // sort them by name.
    nlohmann::ordered_json json;
    json["version"] = c.version;
    json["platform"] = c.platform;
    json["productName"] = c.productName;
    json["deviceModel"] = c.deviceModel;
    json["deviceName"] = c.deviceName;
    json["deviceType"] = c.deviceType;
    json["systemMemorySize"] = c.systemMemorySize;
    json["operatingSystem"] = c.operatingSystem;
    json["deviceUniqueIdentifier"] = c.deviceUniqueIdentifier;
    json["processorType"] = c.processorType;
    json["processorCount"] = c.processorCount;
    json["processorFrequency"] = c.processorFrequency;
    json["graphicsDeviceID"] = c.graphicsDeviceID;
    json["graphicsDeviceName"] = c.graphicsDeviceName;
    json["graphicsMemorySize"] = c.graphicsMemorySize;
    json["graphicsDeviceType"] = c.graphicsDeviceType;
    json["graphicsDeviceVendor"] = c.graphicsDeviceVendor;
    json["graphicsDeviceVendorID"] = c.graphicsDeviceVendorID;
    json["graphicsDeviceVersion"] = c.graphicsDeviceVersion;
    json["graphicsMultiThreaded"] = c.graphicsMultiThreaded;
    json["supportedRenderTargetCount"] = c.supportedRenderTargetCount;
    json["Screen"] = c.Screen;
    // An indent of -1 writes everything on one line. The replace handler turns invalid UTF-8, for
    // example in a device name, into U+FFFD, where the default handler would throw and no record
    // would be produced.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Asks the device on each call, so it does not depend on Init, which itself uses it for the memory
// line.
int VersionOSManager::GetSystemMemorySize() {
    return Engine::Device::Current().SystemMemoryMB();
}
