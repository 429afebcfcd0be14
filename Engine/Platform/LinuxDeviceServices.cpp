/*
 * Answers device queries on Linux from system files and calls, and keeps the settable app and
 * screen values in memory. The constructor picks and creates the data folder and reads the machine
 * facts once; reachability and time are looked up on each call. Values that can change later are
 * guarded by one mutex, which is released before network probing or launching a program. The
 * install id is made on first request and stored in the data folder, so that folder must be
 * settled first.
 */
#include "Engine/Platform/LinuxDeviceServices.h"

#include "Engine/Core/Log.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <tuple>
#include <unistd.h>

extern char** environ;

namespace Engine {
namespace {

constexpr const char* kUniqueIdFile = "device.id";
// RTF_UP and RTF_REJECT from the kernel's route flags.
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// Returns an empty string when the file can't be opened, so callers treat missing and empty alike.
// It reads block by block because files under /proc commonly report a size of zero.
std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text;
    char buffer[4096];
    // The last, short read sets the fail state but still delivers bytes; the gcount test keeps
    // them from being lost.
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Checked after appending, so the result can pass 1 MiB by up to one block.
        if (text.size() > (1 << 20)) break;
    }
    return text;
}

std::string Trim(std::string text) {
    // Device-tree strings end in a zero byte.
    auto junk = [](unsigned char c) { return c == 0 || std::isspace(c); };
    while (!text.empty() && junk(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t start = 0;
    while (start < text.size() && junk(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// The value of the first "name : value" line of /proc/cpuinfo with that name.
std::string CpuInfoField(const std::string& cpuInfo, const std::string& name) {
    std::istringstream lines(cpuInfo);
    std::string line;
    while (std::getline(lines, line)) {
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // /proc/cpuinfo pads names with tabs, hence the trim before comparing. The split is at the
        // first colon, so later colons stay in the value.
        if (Trim(line.substr(0, colon)) == name) return Trim(line.substr(colon + 1));
    }
    return {};
}

std::string OsReleasePrettyName() {
    std::string text = ReadSmallFile("/etc/os-release");
    // The os-release convention puts the vendor copy here, to be used when /etc has none.
    if (text.empty()) text = ReadSmallFile("/usr/lib/os-release");
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME=".
        std::string value = Trim(line.substr(12));
        // Quotes are removed just as a matching pair: "A B" in quotes has 5 characters and yields
        // the middle 3. The size check keeps a lone quote from matching itself.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return value;
    }
    return {};
}

// Fallback for Reachability when no default route is found: true once an interface other than
// loopback is up, running and has an IPv4 address or an IPv6 address that isn't link-local.
bool HasUsableInterface() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // getifaddrs can list interfaces without an address, so the null test must come before
        // sa_family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING)) {
            continue;
        }
        if (a->ifa_addr->sa_family == AF_INET) found = true;
        if (a->ifa_addr->sa_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            // Link-local addresses are set up without any network behind them, so they don't
            // count. This assignment can't undo an earlier hit, because the loop stops as soon as
            // found is true.
            found = !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr);
        }
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace

LinuxDeviceServices::LinuxDeviceServices(std::string dataFolder) {
    _dataPath = ResolveDataPath(dataFolder, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                std::filesystem::temp_directory_path().string());
    std::error_code ec;
    // A failure is logged rather than thrown, so the services still work without a writable
    // folder; DeviceUniqueId then falls back to an id for this run.
    std::filesystem::create_directories(_dataPath, ec);
    if (ec) Log::Warning("Device: cannot create data folder " + _dataPath + ": " + ec.message());
    _launcher = SpawnDetached;
    ReadMachineFacts();
}

// Tries the configured folder, XDG_DATA_HOME, HOME and the temp folder in that order. The
// environment values come in as parameters, so the choice can be exercised without changing the
// process environment. The result is not empty in any branch.
std::string LinuxDeviceServices::ResolveDataPath(const std::string& configured, const char* xdgDataHome,
                                                 const char* home, const std::string& tempFolder) {
    if (!configured.empty()) return configured;
    // The base-directory rules say a relative XDG_DATA_HOME is to be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/lumora";
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/lumora";
    std::string temp = tempFolder.empty() ? "/tmp" : tempFolder;
    // The temp folder is shared between users, so the user id keeps their data apart: "/tmp" and
    // user 1000 give "/tmp/lumora-1000".
    return temp + "/lumora-" + std::to_string(::getuid());
}

// Runs from the constructor and fills the facts without taking the mutex. Each fact has a
// fallback, so a missing file or failed call leaves a usable value instead of an error.
void LinuxDeviceServices::ReadMachineFacts() {
    utsname names{};
    bool haveNames = ::uname(&names) == 0;
    std::string machine = haveNames ? names.machine : "unknown";

    std::string pretty = OsReleasePrettyName();
    _operatingSystem = haveNames ? std::string(names.sysname) + " " + names.release : "Linux";
    if (!pretty.empty()) _operatingSystem += " (" + pretty + ")";

    // DMI covers typical PCs and the device tree covers many ARM boards; the machine architecture
    // is the last resort.
    _deviceModel = Trim(ReadSmallFile("/sys/devices/virtual/dmi/id/product_name"));
    if (_deviceModel.empty()) _deviceModel = Trim(ReadSmallFile("/proc/device-tree/model"));
    if (_deviceModel.empty()) _deviceModel = machine;

    char host[256] = {};
    // One byte less than the buffer is offered, so the zero-filled last byte ends the string even
    // if the name is cut short.
    _deviceName = ::gethostname(host, sizeof(host) - 1) == 0 && host[0] ? host : "localhost";

    std::string cpuInfo = ReadSmallFile("/proc/cpuinfo");
    _processorType = CpuInfoField(cpuInfo, "model name");
    // Some ARM kernels have no "model name" line but do have "Hardware".
    if (_processorType.empty()) _processorType = CpuInfoField(cpuInfo, "Hardware");
    if (_processorType.empty()) _processorType = machine;

    long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    _processorCount = online > 0 ? static_cast<int>(online) : 1;

    std::string maxKHz = Trim(ReadSmallFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    if (!maxKHz.empty()) {
        // The file holds kHz: 3600000 becomes 3600.
        _processorFrequencyMHz = static_cast<int>(std::strtol(maxKHz.c_str(), nullptr, 10) / 1000);
    } else {
        // Used when cpufreq is absent. If the field is missing too, strtod on the empty string
        // gives 0.
        _processorFrequencyMHz = static_cast<int>(std::strtod(CpuInfoField(cpuInfo, "cpu MHz").c_str(), nullptr));
    }

    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) {
        // Widened before multiplying so the byte count fits where long has 32 bits: 4194304 pages
        // of 4096 bytes give 16384 MB. If either query fails, the member keeps its initial value.
        _systemMemoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
}

std::string LinuxDeviceServices::AppVersion() const {
    // Getters for settable values copy under the lock and return by value, so a caller's result is
    // unaffected by a later setter on another thread.
    std::lock_guard lock(_mutex);
    return _appVersion;
}
void LinuxDeviceServices::SetAppVersion(const std::string& version) {
    std::lock_guard lock(_mutex);
    _appVersion = version;
}
std::string LinuxDeviceServices::AppIdentifier() const {
    std::lock_guard lock(_mutex);
    return _appIdentifier;
}
void LinuxDeviceServices::SetAppIdentifier(const std::string& identifier) {
    std::lock_guard lock(_mutex);
    _appIdentifier = identifier;
}
std::string LinuxDeviceServices::ProductName() const {
    std::lock_guard lock(_mutex);
    return _productName;
}
void LinuxDeviceServices::SetProductName(const std::string& name) {
    std::lock_guard lock(_mutex);
    _productName = name;
}

// Looks in memory, then in the file, and creates an id only when neither has a valid one. The lock
// is held throughout, file access included, so two threads can't create different ids.
std::string LinuxDeviceServices::DeviceUniqueId() {
    std::lock_guard lock(_mutex);
    if (!_uniqueId.empty()) return _uniqueId;
    std::string path = _dataPath + "/" + kUniqueIdFile;
    // Trimming removes the newline written after the id, which would otherwise fail the exact
    // 32-character check.
    std::string stored = Trim(ReadSmallFile(path));
    if (IsValidUniqueId(stored)) {
        _uniqueId = stored;
        return _uniqueId;
    }
    if (sodium_init() < 0) Log::Error("Device: libsodium failed to initialise");
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof(bytes));
    // 16 bytes give 32 hex digits, plus the closing zero byte.
    char hex[33];
    sodium_bin2hex(hex, sizeof(hex), bytes, sizeof(bytes));
    std::string fresh = hex;

    // Temp file plus link: a concurrent first run keeps whichever id landed first.
    std::string temp = path + ".tmp." + std::to_string(::getpid());
    bool written = false;
    {
        // The inner block closes the stream before the file is linked, and the flush makes a full
        // disk show up in written. The process id in the name keeps concurrent processes from
        // sharing a temp file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << fresh << '\n';
        out.flush();
        written = static_cast<bool>(out);
    }
    // link fails with EEXIST instead of overwriting, which is what lets the first process win;
    // rename would replace the other's id.
    if (written && ::link(temp.c_str(), path.c_str()) != 0) {
        // Saved at once, because reading the file below can change errno.
        int linkErrno = errno;
        std::string winner = Trim(ReadSmallFile(path));
        if (linkErrno == EEXIST && IsValidUniqueId(winner)) {
            // This run adopts the stored id. written stays true, so no warning follows, and the
            // unlink below drops the unused temp file.
            fresh = winner;
        } else {
            // No hard links here, or a damaged id file: replace it.
            written = ::rename(temp.c_str(), path.c_str()) == 0;
        }
    }
    ::unlink(temp.c_str());
    if (!written) Log::Warning("Device: cannot keep the install id in " + path + "; using one for this run only");
    // Cached even when saving failed, so the id stays the same for the life of this object.
    _uniqueId = fresh;
    return _uniqueId;
}

GraphicsInfo LinuxDeviceServices::Graphics() const {
    std::lock_guard lock(_mutex);
    return _graphics;
}
void LinuxDeviceServices::SetGraphics(const GraphicsInfo& info) {
    std::lock_guard lock(_mutex);
    _graphics = info;
}

int LinuxDeviceServices::ScreenWidth() const {
    std::lock_guard lock(_mutex);
    return _width;
}
int LinuxDeviceServices::ScreenHeight() const {
    std::lock_guard lock(_mutex);
    return _height;
}
void LinuxDeviceServices::SetScreenSize(int width, int height) {
    std::lock_guard lock(_mutex);
    _width = width;
    _height = height;
}
float LinuxDeviceServices::Dpi() const {
    std::lock_guard lock(_mutex);
    return _dpi;
}
void LinuxDeviceServices::SetDpi(float dpi) {
    std::lock_guard lock(_mutex);
    _dpi = dpi;
}
ScreenOrientation LinuxDeviceServices::Orientation() const {
    std::lock_guard lock(_mutex);
    return _orientation;
}
void LinuxDeviceServices::SetOrientation(ScreenOrientation orientation) {
    std::lock_guard lock(_mutex);
    _orientation = orientation;
    // The swap works on the stored size: 1280x720 set to Portrait becomes 720x1280, and
    // AutoRotation afterwards leaves it at 720x1280.
    std::tie(_width, _height) = FitToOrientation(_width, _height, orientation);
}
void LinuxDeviceServices::SetResolution(int width, int height, bool fullScreen) {
    std::lock_guard lock(_mutex);
    _width = width;
    _height = height;
    _fullScreen = fullScreen;
}
bool LinuxDeviceServices::FullScreen() const {
    std::lock_guard lock(_mutex);
    return _fullScreen;
}

void LinuxDeviceServices::SetForcedReachability(std::optional<NetworkReachability> reachability) {
    std::lock_guard lock(_mutex);
    // nullopt drops the override, and Reachability goes back to probing.
    _forcedReachability = reachability;
}

// Takes the table texts rather than reading them, so it works on any sample. A default route is
// one with an all-zero destination that is up, not rejecting and not on loopback; empty tables
// give false.
bool LinuxDeviceServices::HasDefaultRoute(const std::string& ipv4Table, const std::string& ipv6Table) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line is a header.
    std::istringstream v4(ipv4Table);
    std::string line;
    std::getline(v4, line);
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        // Flags are hexadecimal: 0003 has the up bit and passes, 0201 also has the reject bit and
        // fails.
        unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
        if (iface != "lo" && destination == "00000000" && (bits & kRouteUp) && !(bits & kRouteReject)) return true;
    }
    // Destination PrefixLen Source SourceLen NextHop Metric RefCnt Use Flags Iface; no header.
    std::istringstream v6(ipv6Table);
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourceLength, nextHop, metric, refs, use, flags, iface;
        if (!(fields >> destination >> prefix >> source >> sourceLength >> nextHop >> metric >> refs >> use >> flags >>
              iface)) {
            continue;
        }
        unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
        // The prefix must be zero as well, since an all-zero address with a longer prefix isn't a
        // default route. The reject test matters here because the kernel may list a rejecting
        // default entry when there is no IPv6 connection.
        if (iface != "lo" && destination == std::string(32, '0') && prefix == "00" && (bits & kRouteUp) &&
            !(bits & kRouteReject)) {
            return true;
        }
    }
    return false;
}

// A forced value wins; otherwise a default route or a usable interface counts as the local
// network. Probing doesn't tell carrier links apart, so the carrier result comes just from a
// forced value.
NetworkReachability LinuxDeviceServices::Reachability() const {
    {
        // The block ends the lock before the files are read, so setters needn't wait for the
        // probe.
        std::lock_guard lock(_mutex);
        if (_forcedReachability) return *_forcedReachability;
    }
    if (HasDefaultRoute(ReadSmallFile("/proc/net/route"), ReadSmallFile("/proc/net/ipv6_route")) ||
        HasUsableInterface()) {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

void LinuxDeviceServices::SetLauncher(Launcher launcher) {
    std::lock_guard lock(_mutex);
    // An empty launcher puts SpawnDetached back, which leaves OpenUrl with something to call.
    _launcher = launcher ? std::move(launcher) : Launcher(SpawnDetached);
}

// Classification comes first, so just Web and Mail links reach the launcher. True means the
// launcher reported success, not that a page was shown.
bool LinuxDeviceServices::OpenUrl(const std::string& url) {
    switch (ClassifyUrl(url)) {
        case UrlKind::Web:
        case UrlKind::Mail:
            break;
        case UrlKind::Store:
            Log::Info("Device: no app store on this platform; store link not opened");
            return false;
        case UrlKind::Refused:
            // Only the scheme is logged: links can carry tokens in their query.
            Log::Warning("Device: refusing to open a link with scheme \"" + url.substr(0, url.find(':')) + "\"");
            return false;
    }
    Launcher launcher;
    {
        std::lock_guard lock(_mutex);
        // Copied under the lock and called outside it, so a slow launcher doesn't block other
        // calls and SetLauncher can run meanwhile.
        launcher = _launcher;
    }
    // The URL is one argv element; no shell ever sees it.
    if (launcher({"xdg-open", url})) return true;
    Log::Warning("Device: could not start xdg-open");
    return false;
}

// Starts a program without waiting for it. True means the process was started; its exit status is
// discarded.
bool LinuxDeviceServices::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers refer to argv's own strings, which outlive the spawn call. posix_spawnp takes
    // non-const pointers but doesn't modify the text.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end with a null pointer.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null as standard input, the child can't take input meant for this process's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number directly, so rc is tested rather
    // than errno.
    int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // Reap the child so it does not linger as a zombie; the opener usually exits at once.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, in which case it is repeated; any other failure ends
        // the thread. The pid is captured by value because this function has returned by then.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

float LinuxDeviceServices::Brightness() const {
    std::lock_guard lock(_mutex);
    return _brightness;
}
void LinuxDeviceServices::SetBrightness(float brightness) {
    std::lock_guard lock(_mutex);
    // Out-of-range input is stored clamped: 1.5 becomes 1, and NaN also becomes 1.
    _brightness = ClampBrightness(brightness);
}
int LinuxDeviceServices::SleepTimeout() const {
    std::lock_guard lock(_mutex);
    return _sleepTimeout;
}
void LinuxDeviceServices::SetSleepTimeout(int timeout) {
    std::lock_guard lock(_mutex);
    _sleepTimeout = timeout;
}
int LinuxDeviceServices::TargetFrameRate() const {
    std::lock_guard lock(_mutex);
    return _targetFrameRate;
}
void LinuxDeviceServices::SetTargetFrameRate(int framesPerSecond) {
    std::lock_guard lock(_mutex);
    _targetFrameRate = framesPerSecond;
}

DeviceServices::TimePoint LinuxDeviceServices::UtcNow() const {
    return std::chrono::system_clock::now();
}

int LinuxDeviceServices::LocalUtcOffsetMinutes() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the conversion fails, local time is treated as UTC.
    if (!::localtime_r(&now, &local)) return 0;
    // tm_gmtoff is in seconds east of UTC and includes daylight saving in force now: 19800 gives
    // 330, -12600 gives -210.
    return static_cast<int>(local.tm_gmtoff / 60);
}

DeviceServices::TimePoint LinuxDeviceServices::LocalNow() const {
    // The offset is looked up on each call, so a daylight saving change during the run is picked
    // up.
    return UtcNow() + std::chrono::minutes(LocalUtcOffsetMinutes());
}

}  // namespace Engine
