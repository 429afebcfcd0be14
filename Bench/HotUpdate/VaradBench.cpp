// The corridor flight, headless: the red/green game scene in play at level 10, one frame per iteration, against the
// same number of bare component updates in the same run. Level 10 is the busiest corridor: a spawn tick every 3.3 s,
// the fastest travellers, lasers cycling, doors sliding, life-ups falling. An autopilot holds a finger on the
// joystick and sweeps it from side to side, so the craft weaves down the corridor and meets what comes; the driver
// tops the lives up after every hit so the run never ends and the level stays at its top. The frames measured are
// the craft steered and scored, every traveller moved, doors, twin doors and lasers worked, the spawn ticks and the
// contacts of the 3D world.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and split
// into frames in which something was spawned (even as another went), removed or hit, a laser switched on, a sound
// started or the level changed (and the two after), and frames in which the game only moved things. The window is
// stepped twice: with the finger sweeping the joystick, and hands off (the craft holds its place and meets what comes),
// which leaves out what the event system does for a finger on the screen.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/FineRivozo/Varad/OQVDoorManager.h"
#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"
#include "HotUpdate/FineRivozo/Varad/OQVGlobalObjectMover.h"
#include "HotUpdate/FineRivozo/Varad/OQVLaserManagar.h"
#include "HotUpdate/FineRivozo/Varad/OQVPlayerManager.h"
#include "HotUpdate/FineRivozo/Varad/OQVTwinDoorManager.h"
#include "HotUpdate/FineRivozo/Varad/VaradScenes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

using Ostrovane::OQVGameController;
using Ostrovane::OQVPlayerManager;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 150.0;
constexpr int kWindowFrames = 3600;
constexpr int kFinger = 1;
// One sweep of the finger from side to side, in frames.
constexpr int kSweepFrames = 240;

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;
    Engine::Vector2 centre;
    int frame = 0;
    int hits = 0;
    bool steering;

    explicit Screen(bool finger) : steering(finger) {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        Engine::PhysicsSystem3D::Install(runtime);
        RegisterVaradScenes();
        runtime.LoadSceneNow(VaradScenes::kGreenGame);
        runtime.Step(kFrame);
        // The joystick's centre on the screen: its background is 360 wide from x 360, 140 above the bottom.
        centre = {540.0f, 320.0f};
        if (steering) runtime.GetInput().InjectTouch(kFinger, Engine::TouchPhase::Began, centre);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }
    ~Screen() { Engine::PhysicsSystem3D::Uninstall(runtime); }

    void Drive() {
        auto& audio = Engine::NullAudioBackend::Default();
        if (audio.Records().size() > Engine::NullAudioBackend::kMaxRecords / 2) audio.Clear();
        if (OQVPlayerManager::playerHealth < OQVPlayerManager::kLives) {
            OQVPlayerManager::playerHealth = OQVPlayerManager::kLives;
            ++hits;
        }
        ++frame;
        if (!steering) return;
        const float phase = 2.0f * 3.14159265f * static_cast<float>(frame % kSweepFrames) / kSweepFrames;
        runtime.GetInput().InjectTouch(kFinger, Engine::TouchPhase::Moved,
                                       centre + Engine::Vector2{150.0f * std::sin(phase), 60.0f * std::cos(phase)});
    }

    void Frame() {
        Drive();
        runtime.Step(kFrame);
    }

    struct Census {
        size_t Travellers;
        uint64_t Newest;
        int Level;
        int Hits;
        bool Reborn;
        int LasersOn;
        size_t Sounds;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        int on = 0;
        for (const Ostrovane::OQVLaserManagar* laser : Engine::FindObjectsOfType<Ostrovane::OQVLaserManagar>()) {
            const auto* beam = laser->GetComponent<Engine::MeshRenderer>();
            on += beam && beam->Enabled();
        }
        return {Engine::FindObjectsOfType<Ostrovane::OQVGlobalObjectMover>().size(),
                BenchSupport::NewestOf<Ostrovane::OQVGlobalObjectMover>(),
                OQVGameController::current_level,
                hits,
                OQVPlayerManager::reborn,
                on,
                Engine::NullAudioBackend::Default().Records().size()};
    }

    static int UpdatedComponents() {
        int n = 3;  // controller, pause manager, life-up drops
        n += static_cast<int>(Engine::FindObjectsOfType<OQVPlayerManager>().size());
        n += static_cast<int>(Engine::FindObjectsOfType<Ostrovane::OQVGlobalObjectMover>().size());
        n += static_cast<int>(Engine::FindObjectsOfType<Ostrovane::OQVDoorManager>().size());
        n += static_cast<int>(Engine::FindObjectsOfType<Ostrovane::OQVTwinDoorManager>().size());
        n += static_cast<int>(Engine::FindObjectsOfType<Ostrovane::OQVLaserManagar>().size());
        return n;
    }
};

void BM_VaradScreen(benchmark::State& state) {
    Screen screen(true);
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["level"] = OQVGameController::current_level;
    state.counters["hits"] = screen.hits;
}
BENCHMARK(BM_VaradScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 20);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations(bool finger) {
    Screen screen(finger);
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Drive(); }, [&] { screen.runtime.Step(kFrame); }, [&] { return screen.Count(); });
    std::printf("%s: level %d, %d hits, %d travellers at the end, score %d\n",
                finger ? "finger sweeping the joystick" : "hands off", OQVGameController::current_level, screen.hits,
                static_cast<int>(screen.Count().Travellers), OQVPlayerManager::playerScore);
    tally.Print("spawn, removal, hit, laser on, sound or level-up");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_VaradScreen", "BM_BaselineBareUpdates", "corridor flight",
                                           g_updatedComponents))
        return 1;
    ReportAllocations(true);
    ReportAllocations(false);
    return 0;
}
