#include "Engine/Platform/Device.h"
#include "Engine/Platform/DeviceServices.h"
#include "Engine/Platform/FakeDeviceServices.h"
#include "Engine/Platform/LinuxDeviceServices.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
using Lumora::Testing::TempDir;

namespace {

// Classification looks at the form of the link alone. The scheme's case does not matter, a web
// link needs both slashes and a host, and a mail link needs an address. Spaces, quotes and shell
// characters are accepted, but a line break is refused.
TEST(DeviceServices, ClassifiesLinks) {
    struct Case {
        std::string url;
        UrlKind kind;
    };
    const std::vector<Case> cases = {
        {"https://example.com/help?a=1&b=2", UrlKind::Web},
        {"http://127.0.0.1:8470/service", UrlKind::Web},
        {"HTTPS://EXAMPLE.COM", UrlKind::Web},
        {"https://example.com/a b'c;$(reboot)", UrlKind::Web},
        {"mailto:help@example.com", UrlKind::Mail},
        {"market://details?id=org.lumora.app", UrlKind::Store},
        {"file:///etc/passwd", UrlKind::Refused},
        {"javascript:alert(1)", UrlKind::Refused},
        {"ftp://example.com", UrlKind::Refused},
        {"-e /bin/sh", UrlKind::Refused},
        {"https:example.com", UrlKind::Refused},
        {"https:///path", UrlKind::Refused},
        {"https://", UrlKind::Refused},
        {"https://example.com/\nX-Injected", UrlKind::Refused},
        {"mailto:", UrlKind::Refused},
        {"", UrlKind::Refused},
        {":nothing", UrlKind::Refused},
        {"example.com", UrlKind::Refused},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceServices::ClassifyUrl(c.url), c.kind) << c.url;
}

// A size is swapped when its shape contradicts the orientation, so 1280x720 becomes 720x1280 in
// portrait, while one that already fits is kept. A square fits either way, and AutoRotation
// accepts whatever it finds.
TEST(DeviceServices, OrientationSwapsSizeOnlyWhenItDoesNotFit) {
    struct Case {
        int w, h;
        ScreenOrientation o;
        int expectW, expectH;
    };
    const std::vector<Case> cases = {
        {1280, 720, ScreenOrientation::Portrait, 720, 1280},
        {1280, 720, ScreenOrientation::PortraitUpsideDown, 720, 1280},
        {720, 1280, ScreenOrientation::Portrait, 720, 1280},
        {720, 1280, ScreenOrientation::LandscapeLeft, 1280, 720},
        {720, 1280, ScreenOrientation::LandscapeRight, 1280, 720},
        {1280, 720, ScreenOrientation::LandscapeRight, 1280, 720},
        {720, 1280, ScreenOrientation::AutoRotation, 720, 1280},
        {800, 800, ScreenOrientation::Portrait, 800, 800},
    };
    TempDir dir;
    FakeDeviceServices fake;
    LinuxDeviceServices desktop(dir.Str());
    for (DeviceServices* device : {static_cast<DeviceServices*>(&fake), static_cast<DeviceServices*>(&desktop)}) {
        for (const Case& c : cases) {
            // The size is set while the previous row's orientation is still in force. The
            // AutoRotation row depends on this: it follows LandscapeRight and must still end at
            // 720x1280, so setting a size may not turn it by itself.
            device->SetScreenSize(c.w, c.h);
            device->SetOrientation(c.o);
            EXPECT_EQ(device->Orientation(), c.o);
            EXPECT_EQ(device->ScreenWidth(), c.expectW) << c.w << "x" << c.h << " " << static_cast<int>(c.o);
            EXPECT_EQ(device->ScreenHeight(), c.expectH) << c.w << "x" << c.h << " " << static_cast<int>(c.o);
        }
        // Portrait is still set from the last row, yet the wide resolution is taken exactly as
        // given.
        device->SetResolution(1920, 1080, true);
        EXPECT_EQ(device->ScreenWidth(), 1920);
        EXPECT_EQ(device->ScreenHeight(), 1080);
        EXPECT_TRUE(device->FullScreen());
    }
}

TEST(FakeDeviceServices, RecordsRequestsAndServesSetValues) {
    FakeDeviceServices fake;
    EXPECT_TRUE(fake.OpenUrl("https://example.com"));
    // A store link is a recognised kind but still cannot be opened here, so classification and
    // opening are separate decisions. All three calls are logged, and just the successful one
    // appears among the opened links.
    EXPECT_FALSE(fake.OpenUrl("market://details?id=org.lumora.app"));
    EXPECT_FALSE(fake.OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(
        fake.OpenUrlCalls(),
        (std::vector<std::string>{"https://example.com", "market://details?id=org.lumora.app", "file:///etc/passwd"}));
    EXPECT_EQ(fake.OpenedUrls(), std::vector<std::string>{"https://example.com"});

    EXPECT_FALSE(fake.QuitRequested());
    fake.Quit();
    // Quitting twice is counted twice, so a test can notice a repeated request that the flag alone
    // would hide.
    fake.Quit();
    EXPECT_TRUE(fake.QuitRequested());
    EXPECT_EQ(fake.QuitCount(), 2);

    fake.SetOrientation(ScreenOrientation::Portrait);
    fake.SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(fake.OrientationHistory(),
              (std::vector<ScreenOrientation>{ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft}));

    // The history keeps the values as requested, while the current brightness is limited to 0 to
    // 1: 2.0 reads back as 1 and -1 as 0.
    fake.SetBrightness(0.3f);
    fake.SetBrightness(2.0f);
    EXPECT_EQ(fake.BrightnessHistory(), (std::vector<float>{0.3f, 2.0f}));
    EXPECT_EQ(fake.Brightness(), 1.0f);
    fake.SetBrightness(-1.0f);
    EXPECT_EQ(fake.Brightness(), 0.0f);

    fake.SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(fake.Reachability(), NetworkReachability::NotReachable);
    fake.SetAppVersion("2.3.4");
    EXPECT_EQ(fake.AppVersion(), "2.3.4");

    auto start = DeviceServices::TimePoint(std::chrono::hours(24 * 365 * 50));
    // The clock is set by hand, so the expected times are exact: 90 s are added to the start, and
    // an offset of 480 minutes puts local time 8 hours ahead.
    fake.SetUtcNow(start);
    fake.SetLocalUtcOffsetMinutes(480);
    fake.AdvanceClock(std::chrono::seconds(90));
    EXPECT_EQ(fake.UtcNow(), start + std::chrono::seconds(90));
    EXPECT_EQ(fake.LocalNow(), fake.UtcNow() + std::chrono::hours(8));
}

TEST(LinuxDeviceServices, OpenUrlPassesTheLinkAsOneArgumentAndNeverSpawnsForRefusedOnes) {
    TempDir dir;
    LinuxDeviceServices device(dir.Str());
    std::vector<std::vector<std::string>> launched;
    bool launchSucceeds = true;
    // Replaces the real process start with a recorder. It captures by reference, so changing
    // launchSucceeds later changes what the following launches report.
    device.SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return launchSucceeds;
    });

    // Holds quotes, a semicolon, a space and a command substitution. It has to arrive unchanged as
    // a single element, which shows that no shell splits or expands it.
    const std::string tricky = "https://example.com/q?a=1;b='2' $(touch /tmp/x)&c=\"3\"";
    EXPECT_TRUE(device.OpenUrl(tricky));
    EXPECT_TRUE(device.OpenUrl("mailto:help@example.com"));
    EXPECT_FALSE(device.OpenUrl("market://details?id=org.lumora.app"));
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(device.OpenUrl("--help"));
    // Five links were tried and two launched; the refused ones never reach the launcher. This must
    // be an ASSERT because the next lines index the list.
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", tricky}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "mailto:help@example.com"}));

    launchSucceeds = false;
    // The link itself is acceptable, so the false comes from the launcher's own result being
    // passed on.
    EXPECT_FALSE(device.OpenUrl("https://example.com"));
}

TEST(LinuxDeviceServices, SpawnReportsAMissingProgram) {
    // This one starts real processes. Although the child is detached, a program that cannot be
    // started must still be reported to the caller, as must an empty argument list.
    EXPECT_FALSE(LinuxDeviceServices::SpawnDetached({"lumora-no-such-program-here"}));
    EXPECT_FALSE(LinuxDeviceServices::SpawnDetached({}));
    EXPECT_TRUE(LinuxDeviceServices::SpawnDetached({"true"}));
}

// The order is the configured folder, then XDG_DATA_HOME, then the home folder, then a temporary
// one. An empty variable counts as unset, and a relative XDG path is skipped. The configured
// folder is used as it stands, while the others get the application's name added.
TEST(LinuxDeviceServices, DataPathFallsBackInOrder) {
    struct Case {
        std::string configured;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The temporary folder can be shared by several users, so its name carries the user id to keep
    // their data apart.
    const std::string uid = std::to_string(getuid());
    const std::vector<Case> cases = {
        {"/srv/data", "/x", "/home/u", "/srv/data"},
        {"", "/x", "/home/u", "/x/lumora"},
        {"", "relative/xdg", "/home/u", "/home/u/.local/share/lumora"},
        {"", "", "/home/u", "/home/u/.local/share/lumora"},
        {"", nullptr, "/home/u", "/home/u/.local/share/lumora"},
        {"", nullptr, "", "/tmpdir/lumora-" + uid},
        {"", nullptr, nullptr, "/tmpdir/lumora-" + uid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinuxDeviceServices::ResolveDataPath(c.configured, c.xdg, c.home, "/tmpdir"), c.expected)
            << c.configured << "|" << (c.xdg ? c.xdg : "null") << "|" << (c.home ? c.home : "null");
    }
    // With no temporary folder given either, /tmp is the last resort.
    EXPECT_EQ(LinuxDeviceServices::ResolveDataPath("", nullptr, nullptr, ""), "/tmp/lumora-" + uid);

    TempDir dir;
    // Neither "made" nor "here" exists yet, so the missing parent folder has to be created as
    // well.
    LinuxDeviceServices device(dir.Str() + "/made/here");
    EXPECT_EQ(device.PersistentDataPath(), dir.Str() + "/made/here");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "made/here"));
}

// The function takes the text of the kernel's IPv4 and IPv6 route tables, so every case can be
// written out here whatever network the machine has. A usable default route in either table is
// enough.
TEST(LinuxDeviceServices, DefaultRouteDetection) {
    const std::string v4Header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string v4Default = v4Header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    const std::string v4LanOnly = v4Header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    // Differs from v4Default in the flags alone, 0002 for 0003, which marks the route as not up. A
    // destination of zeros is therefore not sufficient by itself.
    const std::string v4Down = v4Header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
    // An IPv6 address is 32 hex digits in this table, and unlike the IPv4 one the table has no
    // header line.
    const std::string zeros(32, '0');
    const std::string v6Default = zeros + " 00 " + zeros +
                                  " 00 fe800000000000000000000000000001 00000400 00000001 "
                                  "00000000 00000003     eth0\n";
    // Also has an all-zero destination with prefix 00, but it is an unreachable entry on the
    // loopback device and must not count as a connection.
    const std::string v6LoopReject =
        zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200       lo\n";
    struct Case {
        const char* what;
        std::string v4, v6;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"ipv4 default", v4Default, "", true},
        {"ipv4 subnet only", v4LanOnly, "", false},
        {"ipv4 default not up", v4Down, "", false},
        {"ipv6 default", v4Header, v6Default, true},
        {"ipv6 unreachable on lo", v4Header, v6LoopReject, false},
        {"nothing readable", "", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LinuxDeviceServices::HasDefaultRoute(c.v4, c.v6), c.expected) << c.what;
}

TEST(LinuxDeviceServices, ForcedReachabilityWins) {
    TempDir dir;
    LinuxDeviceServices device(dir.Str());
    // Going through several values keeps the machine's real network state from satisfying the test
    // by chance.
    for (const char* text : {"none", "carrier", "lan"}) {
        auto forced = DeviceServices::ParseReachability(text);
        ASSERT_TRUE(forced) << text;
        device.SetForcedReachability(forced);
        EXPECT_EQ(device.Reachability(), *forced) << text;
    }
    // Unknown words and an empty text give no value, so they are not mistaken for one of the
    // states. Case is ignored.
    EXPECT_FALSE(DeviceServices::ParseReachability(""));
    EXPECT_FALSE(DeviceServices::ParseReachability("wifi"));
    EXPECT_EQ(DeviceServices::ParseReachability("LAN"), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(LinuxDeviceServices, InstallIdIsRandomPerFolderAndKept) {
    TempDir dir;
    std::string first;
    {
        // The first instance is gone before the next one opens the same folder, so an equal id
        // must have come from disk and not from memory.
        LinuxDeviceServices device(dir.Str() + "/a");
        first = device.DeviceUniqueId();
        EXPECT_TRUE(DeviceServices::IsValidUniqueId(first)) << first;
        EXPECT_EQ(device.DeviceUniqueId(), first);
    }
    LinuxDeviceServices again(dir.Str() + "/a");
    EXPECT_EQ(again.DeviceUniqueId(), first);
    LinuxDeviceServices other(dir.Str() + "/b");
    EXPECT_NE(other.DeviceUniqueId(), first);

    // The folder must exist first, since a file stream does not create directories.
    std::filesystem::create_directories(dir.Path() / "c");
    // The unnamed stream is destroyed at the end of this statement, which writes and closes the
    // file before the services read it.
    std::ofstream(dir.Path() / "c" / "device.id") << "not an id";
    LinuxDeviceServices damaged(dir.Str() + "/c");
    std::string replaced = damaged.DeviceUniqueId();
    EXPECT_TRUE(DeviceServices::IsValidUniqueId(replaced));
    // A second instance proves that the replacement was saved over the damaged file and not made
    // up anew on each start.
    LinuxDeviceServices damagedAgain(dir.Str() + "/c");
    EXPECT_EQ(damagedAgain.DeviceUniqueId(), replaced);
}

TEST(LinuxDeviceServices, ReportsPlausibleMachineFacts) {
    TempDir dir;
    LinuxDeviceServices device(dir.Str());
    EXPECT_FALSE(device.OperatingSystem().empty());
    EXPECT_FALSE(device.DeviceModel().empty());
    EXPECT_FALSE(device.DeviceName().empty());
    EXPECT_FALSE(device.ProcessorType().empty());
    EXPECT_GE(device.ProcessorCount(), 1);
    EXPECT_GT(device.SystemMemoryMB(), 0);
    // Until a renderer hands over its details, the graphics device is reported as "Null".
    EXPECT_EQ(device.GraphicsDeviceName(), "Null");
    GraphicsInfo gl;
    gl.DeviceName = "Mesa Intel(R) UHD Graphics";
    device.SetGraphics(gl);
    EXPECT_EQ(device.GraphicsDeviceName(), "Mesa Intel(R) UHD Graphics");
    // The two clock readings are taken at slightly different moments, so after removing the offset
    // a small difference is expected and anything under a minute passes.
    auto skew = device.LocalNow() - device.UtcNow() - std::chrono::minutes(device.LocalUtcOffsetMinutes());
    EXPECT_LT(std::chrono::abs(skew), std::chrono::minutes(1));
}

TEST(Device, FacadeFallsBackToTheDefaultServices) {
    // The default instance picks its data folder from the environment; keep it out of the real home.
    static TempDir dataHome;
    // Must be set before the default services are first asked for. The folder is static because
    // the default instance outlives this test and goes on using the path.
    setenv("XDG_DATA_HOME", dataHome.Str().c_str(), 1);
    Device::SetCurrent(nullptr);
    DeviceServices& fallback = Device::Current();
    EXPECT_EQ(fallback.PersistentDataPath(), dataHome.Str() + "/lumora");
    FakeDeviceServices fake;
    Device::SetCurrent(&fake);
    Device::Current().Quit();
    EXPECT_TRUE(fake.QuitRequested());
    // The facade holds just a pointer to the fake, which is a local, so it has to be released
    // before the test ends. The default that returns is the same object as before, and the quit
    // request sent to the fake has not reached it.
    Device::SetCurrent(nullptr);
    EXPECT_EQ(&Device::Current(), &fallback);
    EXPECT_FALSE(fallback.QuitRequested());
}

}  // namespace
