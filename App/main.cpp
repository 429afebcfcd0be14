// The app binary: settings, platform services, the engine loop and the boot scene.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/LinuxDeviceServices.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Platform/Settings.h"
#include "Scripts/View/BootScene.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

struct Options {
    bool headless = false;
    std::string config;
    std::string scene;
    double exitAfter = -1;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: lumora [--headless] [--config FILE] [--scene NAME] [--exit-after SECONDS]\n");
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
        } else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "lumora: unknown argument '%s'\n", a.c_str());
            return false;
        }
    }
    return true;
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

    Engine::Settings settings = options.config.empty() ? Engine::Settings::Defaults()
                                                       : Engine::Settings::Load(options.config);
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

    Engine::Preferences prefs;
    if (!prefs.Open(device.PersistentDataPath() + "/prefs.db")) {
        Engine::Log::Error("cannot open the preferences store in " + device.PersistentDataPath());
        return 1;
    }
    Engine::Prefs::SetInstance(&prefs);

    int exitCode = 0;
    {
        Engine::Runtime runtime;
        runtime.SceneLoaded.Add([](Engine::Scene& s) { Engine::Log::Info("scene: " + s.Name()); });
        RegisterBootScene();
        if (!runtime.LoadSceneNow(BootSceneName())) {
            exitCode = 1;
        } else {
            using clock = std::chrono::steady_clock;
            const auto frame = std::chrono::microseconds(16667);
            const auto start = clock::now();
            auto next = start;
            auto last = start;
            while (!g_stop && !runtime.QuitRequested() && !device.QuitRequested()) {
                auto now = clock::now();
                double dt = std::chrono::duration<double>(now - last).count();
                last = now;
                runtime.Step(dt);
                if (options.exitAfter >= 0 && std::chrono::duration<double>(clock::now() - start).count() >=
                                                  options.exitAfter) {
                    break;
                }
                next += frame;
                if (next < clock::now()) next = clock::now();
                std::this_thread::sleep_until(next);
            }
        }
    }
    Engine::Prefs::SetInstance(nullptr);
    Engine::Device::SetCurrent(nullptr);
    return exitCode;
}
