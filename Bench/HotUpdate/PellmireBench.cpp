// A full wall-flip screen, headless: the blue/red scene in play, one frame per iteration, against the same number of
// bare component updates in the same run. An autopilot taps when a spike on the player's wall comes close and the
// other wall is clear there, so runs go on; a crash is restarted by the restart button's reload. The frames measured
// are the spikes and bonus items moving, both walls scrolling, the score and the panels.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which something was recycled, picked up, tapped,
// scored or reloaded (and the two after) and frames in which the game only moved things. The autopilot's own look at
// the screen is left out of the count.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/FineRivozo/Pellmire/PellmireScenes.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZObstacleMover.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZPlayerManager.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZSpikeSpawner.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZUIController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

using Pellmire::VQZUIController;

constexpr double kFrame = 1.0 / 60.0;
constexpr uint64_t kSeed = 2028;
constexpr double kWarmUpSeconds = 60.0;
constexpr int kWindowFrames = 3600;
// How close (units above the player) a spike on its wall may come before the autopilot flips.
constexpr float kDanger = 1.2f;
// A field point in screen pixels, away from every button.
constexpr Engine::Vector2 kField{540.0f, 900.0f};

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;
    bool pressed = false;
    int restarts = 0;
    int flips = 0;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterPellmireScenes();
        // Each run plays the same course, whatever ran before it in the process.
        Engine::Random::Seed(kSeed);
        runtime.LoadSceneNow(PellmireScenes::kBlueRed);
        runtime.Step(kFrame);
        Ui().StartTheGame();
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static VQZUIController& Ui() { return *VQZUIController::Instance.Get(); }

    // The nearest spike coming at the player on `wall` (0 left, 1 right), in units above it.
    static float Nearest(const Pellmire::VQZSpikeSpawner& spawner, float playerY, int wall) {
        float nearest = 1e9f;
        for (const auto& h : spawner._obstacles) {
            const Engine::GameObject* spike = h.Get();
            if (!spike) continue;
            const Engine::Vector3 p = spike->GetTransform()->Position();
            const float above = p.y - playerY;
            if ((p.x < 0.0f) == (wall == 0) && above > -0.6f && above < nearest) nearest = above;
        }
        return nearest;
    }

    static bool WantsFlip() {
        const auto* player = Engine::FindObjectOfType<Pellmire::VQZPlayerManager>();
        const auto* spawner = Engine::FindObjectOfType<Pellmire::VQZSpikeSpawner>();
        if (!player || !spawner || !VQZUIController::playingMode) return false;
        const Engine::Vector3 p = player->GetTransform()->Position();
        const int wall = p.x < 0.0f ? 0 : 1;
        return Nearest(*spawner, p.y, wall) < kDanger && Nearest(*spawner, p.y, 1 - wall) > kDanger;
    }

    void Drive() {
        auto& input = runtime.GetInput();
        if (pressed) {
            input.InjectMouseButton(0, false, kField);
            pressed = false;
        } else if (WantsFlip()) {
            input.InjectMouseButton(0, true, kField);
            pressed = true;
            ++flips;
        }
        if (!VQZUIController::playingMode && !VQZUIController::isStart.IsSet()) {
            Ui().RestartGame(true);
            ++restarts;
        }
    }

    void Frame() {
        Drive();
        runtime.Step(kFrame);
    }

    struct Census {
        int LastIndex;
        int Bonus;
        int Score;
        bool Playing;
        bool Pressed;
        const VQZUIController* Controller;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        const auto* spawner = Engine::FindObjectOfType<Pellmire::VQZSpikeSpawner>();
        return {spawner ? spawner->lastObsIndex : -1,
                spawner ? spawner->lastClrChngrIndex : -1,
                Ui().Score,
                VQZUIController::playingMode,
                pressed,
                VQZUIController::Instance.Get()};
    }

    static int UpdatedComponents() {
        int n = 4;  // the controller, the player and the two scrolling walls
        for (auto* c : Engine::FindObjectsOfType<Pellmire::VQZObstacleMover>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_PellmireScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["restarts"] = screen.restarts;
}
BENCHMARK(BM_PellmireScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 14);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Drive(); }, [&] { screen.runtime.Step(kFrame); }, [&] { return screen.Count(); });
    std::printf("in the window: %d flips, %d restarts, score now %d\n", screen.flips, screen.restarts,
                Screen::Ui().Score);
    tally.Print("recycle, pick-up, tap, point or reload");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_PellmireScreen", "BM_BaselineBareUpdates", "wall-flip",
                                           g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
