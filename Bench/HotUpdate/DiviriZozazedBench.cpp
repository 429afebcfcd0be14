// The maze runner, headless: a game scene in play at level 10, one frame per iteration, in each game kind, against
// the same number of bare component updates in the same run. Level 10 is the busiest floor: maze pieces every 0.38 s
// (Escape) or enemy balls every 0.35 s (Survival) at the top speed. An autopilot holds a finger on the screen and
// sweeps it from side to side, so the ball weaves over the floor and meets what comes; the driver clears the game-over
// flag that a wall or a passing ball sets, so the run never ends and the level stays at its top. The frames measured
// are the ball following the finger and scoring, every piece and ball travelling, the spawn routines and the contacts
// of the 3D world.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and split
// into frames in which something was spawned (even as another went), removed or ended the run, or the level changed
// (and the two after), and frames in which the game only moved things. Each kind is counted twice: with the finger
// sweeping and hands off (the ball holds its place), which leaves out what the event system does for a finger on the
// screen.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics3D/PhysicsSystem3D.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/DiviriZozazedScenes.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyEnemyBallController.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGameController.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGlobalObjectMover.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyPlayerController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using Tamberly::TamberlyGameController;
using Tamberly::TamberlyPlayerController;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 240.0;
constexpr int kWindowFrames = 3600;
constexpr int kFinger = 1;
constexpr int kSweepFrames = 240;
constexpr Engine::Vector2 kCentre{540.0f, 700.0f};

int g_updatedComponents = 0;

struct Floor {
    Engine::Runtime runtime;
    bool steering;
    int frame = 0;
    int ends = 0;

    Floor(int kind, bool finger) : steering(finger) {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        Engine::PhysicsSystem3D::Install(runtime);
        RegisterDiviriZozazedScenes();
        Engine::Prefs::SetInt(TamberlyGameController::kGameModeKey, kind);
        runtime.LoadSceneNow(DiviriZozazedScenes::kDiviriGame);
        runtime.Step(kFrame);
        if (steering) runtime.GetInput().InjectTouch(kFinger, Engine::TouchPhase::Began, kCentre);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }
    ~Floor() { Engine::PhysicsSystem3D::Uninstall(runtime); }

    void Drive() {
        if (TamberlyGameController::gameOver) {
            TamberlyGameController::gameOver = false;
            ++ends;
        }
        ++frame;
        if (!steering) return;
        const float phase = 2.0f * 3.14159265f * static_cast<float>(frame % kSweepFrames) / kSweepFrames;
        runtime.GetInput().InjectTouch(kFinger, Engine::TouchPhase::Moved,
                                       kCentre + Engine::Vector2{400.0f * std::sin(phase), 200.0f * std::cos(phase)});
    }

    void Frame() {
        Drive();
        runtime.Step(kFrame);
    }

    struct Census {
        size_t Mazes;
        size_t Balls;
        uint64_t Newest;
        int Level;
        int Ends;
        bool Over;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        return {Engine::FindObjectsOfType<Tamberly::TamberlyGlobalObjectMover>().size(),
                Engine::FindObjectsOfType<Tamberly::TamberlyEnemyBallController>().size(),
                std::max(BenchSupport::NewestOf<Tamberly::TamberlyGlobalObjectMover>(),
                         BenchSupport::NewestOf<Tamberly::TamberlyEnemyBallController>()),
                TamberlyGameController::currentLevel,
                ends,
                TamberlyGameController::gameOver};
    }

    int UpdatedComponents() const {
        const Census c = Count();
        return 2 + static_cast<int>(c.Mazes + c.Balls);  // the controller and the ball
    }
};

void Play(benchmark::State& state, int kind) {
    Floor floor(kind, true);
    for (auto _ : state) floor.Frame();
    g_updatedComponents = std::max(g_updatedComponents, floor.UpdatedComponents());
    state.counters["components"] = floor.UpdatedComponents();
    state.counters["level"] = TamberlyGameController::currentLevel;
    state.counters["ends"] = floor.ends;
}

void BM_MazeRunnerSurvival(benchmark::State& state) {
    Play(state, TamberlyGameController::kSurvival);
}
BENCHMARK(BM_MazeRunnerSurvival)->Unit(benchmark::kMicrosecond);

void BM_MazeRunnerEscape(benchmark::State& state) {
    Play(state, TamberlyGameController::kEscape);
}
BENCHMARK(BM_MazeRunnerEscape)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 10);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations(int kind, bool finger) {
    Floor floor(kind, finger);
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { floor.Drive(); }, [&] { floor.runtime.Step(kFrame); }, [&] { return floor.Count(); });
    std::printf("%s, %s: level %d, %d ends cleared, score %d\n",
                kind == TamberlyGameController::kEscape ? "Escape" : "Survival",
                finger ? "finger sweeping" : "hands off", TamberlyGameController::currentLevel, floor.ends,
                TamberlyPlayerController::playerScore);
    tally.Print("spawn, removal, end or level-up");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_MazeRunnerSurvival", "BM_BaselineBareUpdates",
                                           "maze runner (Survival)", g_updatedComponents))
        return 1;
    for (const int kind : {TamberlyGameController::kSurvival, TamberlyGameController::kEscape}) {
        ReportAllocations(kind, true);
        ReportAllocations(kind, false);
    }
    return 0;
}
