// The app binary: settings, platform services, the engine loop and the boot scene. Windowed by default (an SDL
// window with the GL renderer and SDL input); --headless keeps the Null backends; --tour walks scenes and writes
// a screenshot of each.
#include "App/HostLoop.h"
#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/CurlHttpClient.h"
#include "Engine/Net/IHttpClient.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/LinuxDeviceServices.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Platform/ProtectedStorage.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Platform/WebView.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/WebKit/DesktopWebView.h"
#include "Engine/Window/GlRenderer.h"
#include "Engine/Window/SdlAudioBackend.h"
#include "Engine/Window/Window.h"
#include "HotUpdate/HotUpdateScenes.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Control/ShellBoxes.h"
#include "Scripts/Model/SingletonManager/LoginRegistMgr.h"
#include "Scripts/Model/SingletonManager/NativeSceneManager.h"
#include "Scripts/View/AppBoot.h"
#include "Scripts/View/BootScenes.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) {
    g_stop = true;
}

struct Options {
    bool headless = false;
    std::string config;
    std::string scene;
    double exitAfter = -1;
    std::string tourDir;
    std::vector<std::string> tourScenes;
};

// Game time each tour stop waits before its screenshot, and the frame step the tour runs at.
constexpr double kTourWaitSeconds = 2.0;
constexpr double kTourFrameSeconds = 1.0 / 60.0;
// A scene that stops game time (time scale 0) still gets its picture after this many frames.
constexpr int kTourMaxFrames = 600;
// Real time a tour stop may take to bring its package up to date and load.
constexpr double kTourSceneSeconds = 60.0;

void Usage() {
    std::fprintf(stderr,
                 "usage: lumora [--headless] [--config FILE] [--scene NAME] [--exit-after SECONDS]\n"
                 "              [--tour DIR [--tour-scenes A,B,C]]\n");
}

std::vector<std::string> SplitList(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        if (comma == std::string::npos) comma = s.size();
        if (comma > start) out.push_back(s.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--config") {
            if (!next(o.config)) return false;
        } else if (a == "--scene") {
            if (!next(o.scene)) return false;
        } else if (a == "--exit-after") {
            if (!next(v)) return false;
            char* end = nullptr;
            o.exitAfter = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || o.exitAfter < 0) return false;
        } else if (a == "--tour") {
            if (!next(o.tourDir) || o.tourDir.empty()) return false;
        } else if (a == "--tour-scenes") {
            if (!next(v)) return false;
            o.tourScenes = SplitList(v);
        } else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "lumora: unknown argument '%s'\n", a.c_str());
            return false;
        }
    }
    if (!o.tourDir.empty() && o.headless) {
        std::fprintf(stderr, "lumora: --tour takes screenshots and needs the window (drop --headless)\n");
        return false;
    }
    return true;
}

// A scene name as a file name: path separators would leave the tour folder.
std::string FileNameFor(std::string scene) {
    for (char& c : scene) {
        if (c == '/' || c == '\\') c = '_';
    }
    return scene;
}

// A figure of /proc/self/status in MB ("RssAnon", "VmHWM"), -1 when it does not say. RssAnon is the heap, stacks
// and buffers this process made itself, without the shared library pages a software GL driver maps in; VmHWM is
// the most resident memory of this program's own run (getrusage's peak also counts a spawning parent's pages).
long StatusMegabytes(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof(line), f)) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':' &&
            std::sscanf(line + length + 1, "%ld", &kb) == 1) {
            break;
        }
    }
    std::fclose(f);
    return kb < 0 ? -1 : kb / 1024;
}

// The most anonymous memory any AnonMegabytes call saw (the loops look about twice a second).
long g_anonPeak = 0;

long AnonMegabytes() {
    const long now = StatusMegabytes("RssAnon");
    g_anonPeak = std::max(g_anonPeak, now);
    return now;
}

// The windowed loop: pump SDL, step, draw, swap, at the display's pace (vsync) or about 60 frames a second.
void RunWindowed(Engine::Runtime& runtime, Engine::Window& window, Engine::DeviceServices& device, double exitAfter) {
    int frames = 0;
    HostLoop::Run(
        exitAfter,
        [&] { return !g_stop && !runtime.QuitRequested() && !device.QuitRequested() && !window.CloseRequested(); },
        [&](double dt) {
            window.PumpEvents(runtime.GetInput());
            Engine::DesktopWebView::Pump();
            runtime.Step(dt);
            window.SwapBuffers();
            if (++frames % 30 == 0) AnonMegabytes();
        });
}

// Steps drawn frames at the tour's pace until `done` or the real-time limit.
bool TourFrames(Engine::Runtime& runtime, Engine::Window& window, const std::function<bool()>& done,
                double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (g_stop || window.CloseRequested() || std::chrono::steady_clock::now() > end) return false;
        window.PumpEvents(runtime.GetInput());
        Engine::DesktopWebView::Pump();
        runtime.Step(kTourFrameSeconds);
        window.SwapBuffers();
    }
    return true;
}

// Lets the scene run for kTourWaitSeconds of game time (or kTourMaxFrames frames) and saves DIR/<name>.png.
bool TourShot(Engine::Runtime& runtime, Engine::Window& window, const Options& options, const std::string& name) {
    const int64_t entered = Engine::Time::GameMicros();
    const auto wait = static_cast<int64_t>(kTourWaitSeconds * 1e6);
    int frames = 0;
    do {
        window.PumpEvents(runtime.GetInput());
        Engine::DesktopWebView::Pump();
        runtime.Step(kTourFrameSeconds);
        ++frames;
        // The picture is taken before the swap, while the back buffer holds this frame.
        if (Engine::Time::GameMicros() - entered < wait && frames < kTourMaxFrames) window.SwapBuffers();
    } while (Engine::Time::GameMicros() - entered < wait && frames < kTourMaxFrames);
    const std::string path = (std::filesystem::path(options.tourDir) / (FileNameFor(name) + ".png")).string();
    const bool saved = window.SaveScreenshot(path);
    window.SwapBuffers();
    // One line per stop for memory budgets.
    Engine::Log::Info("tour memory: " + name + " anon " + std::to_string(AnonMegabytes()) + " MB");
    if (saved) {
        Engine::Log::Info("tour: " + path);
    } else {
        Engine::Log::Error("tour: cannot save " + path);
    }
    return saved;
}

// The way a user sees the app: the splash, the first screen after the boot, then each scene entered through the
// scene switcher (with its package update), each saved as DIR/<scene>.png.
int RunTour(Engine::Runtime& runtime, Engine::Window& window, const Options& options) {
    std::error_code ec;
    std::filesystem::create_directories(options.tourDir, ec);
    if (ec) {
        Engine::Log::Error("tour: cannot make " + options.tourDir + ": " + ec.message());
        return 1;
    }
    int failures = 0;
    // The splash: half way through its time.
    if (!TourShot(runtime, window, options, BootScenes::kAppBoot)) ++failures;
    const bool booted = TourFrames(
        runtime, window, [&] { return runtime.ActiveSceneName() != BootScenes::kAppBoot; }, kTourSceneSeconds);
    if (!booted) {
        Engine::Log::Error("tour: the boot did not enter a first scene");
        return 1;
    }
    const std::string first = runtime.ActiveSceneName();
    if (!TourShot(runtime, window, options, first)) ++failures;

    std::vector<std::string> scenes = options.tourScenes;
    if (scenes.empty()) {
        for (const auto& row : NativeSceneManager::GetInstance().Configs()) {
            if (row.SceneName != BootScenes::kAppBoot && row.SceneName != first) scenes.push_back(row.SceneName);
        }
    }
    for (const std::string& name : scenes) {
        if (g_stop || window.CloseRequested()) break;
        if (!AssetPackageRequest::Instance.Alive()) {
            Engine::Log::Error("tour: the shell's scene switcher is gone");
            return 1;
        }
        AssetPackageRequest::Instance->UpdatePackage(name);
        const bool entered = TourFrames(
            runtime, window, [&] { return runtime.ActiveSceneName() == name && !ShellBoxes::LoadingScene(); },
            kTourSceneSeconds);
        if (!entered) {
            Engine::Log::Error("tour: " + name + " did not load");
            ++failures;
            continue;
        }
        if (!TourShot(runtime, window, options, name)) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Pictures, canvases and downloads are buffers of a megabyte or more that come and go with each scene: given
    // their own mappings they go back to the system when freed instead of staying in the heap, and a heap top
    // freed past a megabyte is returned too.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);

    if (!options.headless) {
        const std::string problem = Engine::Window::DisplayProblem();
        if (!problem.empty()) {
            std::fprintf(stderr, "lumora: %s\n", problem.c_str());
            return 3;
        }
    }

    Engine::Settings settings =
        options.config.empty() ? Engine::Settings::Defaults() : Engine::Settings::Load(options.config);
    settings.ApplyEnvironment();
    auto problems = settings.Validate();
    if (!problems.empty()) {
        for (auto& p : problems) Engine::Log::Error("settings: " + p);
        return 2;
    }

    Engine::LinuxDeviceServices device(settings.DataFolder);
    device.SetAppVersion(settings.AppVersion);
    if (auto forced = Engine::DeviceServices::ParseReachability(settings.ForceReachability)) {
        device.SetForcedReachability(forced);
    }
    Engine::Device::SetCurrent(&device);
    Engine::WebView::SetMessageScheme(settings.WebViewMessageScheme);
    // In a window, web pages show in a desktop view of their own (where GTK finds the display); headless, none is
    // made and pages open in the system browser.
    if (!options.headless) Engine::WebView::SetFactory(&Engine::DesktopWebView::Create);

    Engine::Preferences prefs;
    if (!prefs.Open(device.PersistentDataPath() + "/prefs.db")) {
        Engine::Log::Error("cannot open the preferences store in " + device.PersistentDataPath());
        return 1;
    }
    Engine::Prefs::SetInstance(&prefs);

    // Secrets (the saved login) live here, under the settings' key when one is set, else the install's own key.
    Engine::ProtectedStorage secrets;
    if (secrets.Open(device.PersistentDataPath(), settings.ProtectedStorageKey)) {
        LoginRegistMgr::SetProtectedStorage(&secrets);
    } else {
        Engine::Log::Error("cannot open the protected store in " + device.PersistentDataPath() +
                           "; a login lasts until the app closes");
    }

    int exitCode = 0;
    {
        Engine::Runtime runtime;
        runtime.SceneLoaded.Add([](Engine::Scene& s) {
            Engine::Log::Info("scene: " + s.Name());
            // The scene before has gone: free pages inside the heap go back too, not only its top.
            malloc_trim(0);
        });

        // One HTTP client for the app's backend, content and report requests; it must go before the runtime.
        HttpsConfig::Apply(settings);
        Engine::CurlHttpClientOptions httpOptions;
        httpOptions.CaFile = settings.CaFile;
        auto http = std::make_unique<Engine::CurlHttpClient>(runtime.GetMainLoop(), httpOptions);
        Engine::IHttpClient::SetCurrent(http.get());
        struct HttpReset {
            ~HttpReset() { Engine::IHttpClient::SetCurrent(nullptr); }
        } httpReset;

        // The window comes first: the screen size it reports is what the first scene lays out for.
        std::unique_ptr<Engine::Window> window;
        std::unique_ptr<Engine::SdlAudioBackend> audio;
        if (!options.headless) {
            // No sound device is not fatal: the recording Null output stays in place.
            audio = std::make_unique<Engine::SdlAudioBackend>();
            if (audio->Open()) {
                Engine::AudioBackend::SetCurrent(audio.get());
            } else {
                Engine::Log::Warning("audio: " + audio->Error() + "; running silent");
                audio.reset();
            }
            window = std::make_unique<Engine::Window>();
            Engine::WindowSettings ws;
            ws.VSync = options.tourDir.empty();
            if (!window->Open(ws)) {
                Engine::Log::Error("window: " + window->Error());
                exitCode = 1;
            } else {
                Engine::Log::Info("window: " + window->ContextDescription());
                if (runtime.AddSystem<Engine::GlRenderer>(*window).Ok()) {
                    runtime.AddSystem<Engine::RenderSystem>();
                } else {
                    runtime.RemoveSystem<Engine::GlRenderer>();
                    exitCode = 1;
                }
            }
        }

        RegisterBootScenes();
        RegisterHotUpdateScenes();
        // --scene: the boot goes on into that scene instead of the first screen.
        AppBoot::SetStartScene(options.scene);
        if (exitCode != 0) {
            // The window or its renderer could not start; the reason is in the log.
        } else if (!runtime.LoadSceneNow(BootScenes::kAppBoot)) {
            exitCode = 1;
        } else if (options.headless) {
            int frames = 0;
            HostLoop::Run(
                options.exitAfter, [&] { return !g_stop && !runtime.QuitRequested() && !device.QuitRequested(); },
                [&](double dt) {
                    runtime.Step(dt);
                    if (++frames % 30 == 0) AnonMegabytes();
                });
        } else {
            Engine::EventSystem::Install(runtime);
            if (!options.tourDir.empty()) {
                exitCode = RunTour(runtime, *window, options);
            } else {
                RunWindowed(runtime, *window, device, options.exitAfter);
            }
        }
        // The renderer draws into the window: it goes first.
        runtime.RemoveSystem<Engine::GlRenderer>();
        runtime.RemoveSystem<Engine::RenderSystem>();
        window.reset();
        Engine::AudioBackend::SetCurrent(nullptr);
        audio.reset();
    }
    // One line for memory budgets: the most this program held in RAM over its run, and of that its own.
    AnonMegabytes();
    Engine::Log::Info("peak memory: " + std::to_string(StatusMegabytes("VmHWM")) + " MB, anonymous peak " +
                      std::to_string(g_anonPeak) + " MB");
    LoginRegistMgr::SetProtectedStorage(nullptr);
    Engine::Prefs::SetInstance(nullptr);
    Engine::WebView::SetFactory(nullptr);
    Engine::Device::SetCurrent(nullptr);
    return exitCode;
}
