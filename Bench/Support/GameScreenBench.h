#pragma once

#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"

#include <benchmark/benchmark.h>

// What a game screen bench is: the game's scene opened headless, started as a child would and played by an autopilot,
// one frame per iteration against the bare-update floor in the same run, then a fresh screen stepped through a window
// of frames whose allocations are counted (the autopilot outside the count).
//
// A bench describes its game in a struct deriving from GameScreenDefaults:
//   static constexpr double kWarmUpSeconds;   stepped (autopilot included) before anything is measured
//   static constexpr int kFloorComponents;    the floor's size when the game arm has not run (a filter left it out)
//   static void Open(Engine::Runtime&);       registers the scenes and loads the one measured
//   Census Count() const;                     an equality-comparable snapshot: a change in it is an event
//   int UpdatedComponents() const;            components the game updates each frame, the floor's size
// and where the defaults do not fit: Begin (the set-up after the scene's first frame), Prepare (the autopilot, before
// each frame), Counters (the arm's own counters beside "components"), PrintWindow (a line on what the autopilot did
// in the window), the console level and the screen's size.
namespace BenchSupport {

struct GameScreenDefaults {
    static constexpr Engine::LogType kConsoleLevel = Engine::LogType::Warning;
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    void Begin(Engine::Runtime&) {}
    void Prepare(Engine::Runtime&) {}
    void Counters(benchmark::State&) const {}
    void PrintWindow() const {}
};

template <class Game>
class GameScreen {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    Engine::Runtime runtime;
    Game game;

    GameScreen() {
        Engine::Log::SetConsoleLevel(Game::kConsoleLevel);
        Engine::Screen::SetSize(Game::kWidth, Game::kHeight);
        Engine::EventSystem::Install(runtime);
        Game::Open(runtime);
        runtime.Step(kFrame);
        game.Begin(runtime);
        for (double t = 0.0; t < Game::kWarmUpSeconds; t += kFrame) Frame();
    }

    void Prepare() { game.Prepare(runtime); }
    void Step() { runtime.Step(kFrame); }
    void Frame() {
        Prepare();
        Step();
    }
};

// The whole bench: `gameArm` against the floor, the ratio line under `label`, then the allocation window with
// `events` naming what counts as an event. The exit code of main.
template <class Game>
int RunGameScreen(int argc, char** argv, const char* gameArm, const char* label, const char* events) {
    constexpr int kWindowFrames = 3600;
    static int updatedComponents = 0;
    benchmark::RegisterBenchmark(gameArm, [](benchmark::State& state) {
        GameScreen<Game> screen;
        for (auto _ : state) screen.Frame();
        updatedComponents = screen.game.UpdatedComponents();
        state.counters["components"] = updatedComponents;
        screen.game.Counters(state);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BaselineBareUpdates", [](benchmark::State& state) {
        BareUpdatesFloor(state, updatedComponents > 0 ? updatedComponents : Game::kFloorComponents);
    })->Unit(benchmark::kMicrosecond);
    if (!RunGameAgainstFloor(argc, argv, gameArm, "BM_BaselineBareUpdates", label, updatedComponents)) return 1;

    GameScreen<Game> screen;
    const AllocationTally tally = CountAllocations(
        kWindowFrames, [&] { screen.Prepare(); }, [&] { screen.Step(); }, [&] { return screen.game.Count(); });
    screen.game.PrintWindow();
    tally.Print(events);
    return 0;
}

}  // namespace BenchSupport
