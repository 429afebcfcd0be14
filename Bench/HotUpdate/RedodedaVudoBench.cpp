// A full platform-jumper screen, headless: the five-look scene in play, one frame per iteration, against the same
// number of bare component updates in the same run. An autopilot holds the pointer down all the time, so the player
// jumps at every landing; a run that ends is restarted by the restart button. The frames measured are the rows
// sliding, the player under gravity, the camera climbing and the score counter.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which a platform was made or removed, a jump,
// a run's end or restart happened (and the two after) and frames in which the game only moved things.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowGameManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowObstacle.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowScoreManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowUIManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RedodedaVudoScenes.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 30.0;
constexpr int kWindowFrames = 3600;
constexpr Engine::Vector2 kField{540.0f, 1200.0f};

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;
    int restarts = 0;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterRedodedaVudoScenes();
        runtime.LoadSceneNow(RedodedaVudoScenes::kLooks);
        runtime.Step(kFrame);
        Ui().StartGame();
        Ui().ShowGameplay();
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static RainbowUIManager& Ui() { return *RainbowUIManager::Instance.Get(); }
    static RainbowGameManager& Game() { return *RainbowGameManager::Instance.Get(); }

    void Drive() {
        if (Ui().gameState == RainbowGameState::GAMEOVER) {
            Game().RestartGame();
            ++restarts;
        }
        runtime.GetInput().InjectMouseButton(0, true, kField);
    }

    void Frame() {
        Drive();
        runtime.Step(kFrame);
    }

    struct Census {
        size_t Platforms;
        int Lines;
        bool InAir;
        bool Started;
        RainbowGameState State;
        const void* Last;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        return {Engine::FindObjectsOfType<RainbowObstacle>().size(),
                Game().lineNumber,
                Game().inAir,
                Game().started,
                Ui().gameState,
                Game().lastObstacle.Get()};
    }

    static int UpdatedComponents() {
        int n = 4;  // the three managers and the camera
        for (auto* c : Engine::FindObjectsOfType<RainbowObstacle>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_RedodedaVudoScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["restarts"] = screen.restarts;
}
BENCHMARK(BM_RedodedaVudoScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 12);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Drive(); }, [&] { screen.runtime.Step(kFrame); }, &Screen::Count);
    std::printf("in the window: %d restarts, %d rows made in this run, score %.1f\n", screen.restarts,
                Screen::Game().lineNumber, RainbowScoreManager::Instance.Get()->currentScore);
    tally.Print("platform made or removed, jump, landing, end or restart");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_RedodedaVudoScreen", "BM_BaselineBareUpdates",
                                           "platform-jumper", g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
