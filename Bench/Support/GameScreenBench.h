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
// each frame, off the allocation count), Tick (the bench's driving inside the frame and its count, a restart through
// the game's own panel, say), Close (what Open installed), Counters (the arm's own counters beside "components"),
// WindowStarts and PrintWindow (a line on what the autopilot did in the window), the console level, the screen's
// size, whether the scene's first frame is stepped before Begin and whether the autopilot runs in the warm-up.
namespace BenchSupport {

struct GameScreenDefaults {
    static constexpr Engine::LogType kConsoleLevel = Engine::LogType::Warning;
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    static constexpr bool kStepBeforeBegin = true;
    static constexpr bool kPrepareInWarmUp = true;

    void Begin(Engine::Runtime&) {}
    void Prepare(Engine::Runtime&) {}
    void Tick(Engine::Runtime&) {}
    void Close(Engine::Runtime&) {}
    void Counters(benchmark::State&) const {}
    void WindowStarts() {}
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
        if constexpr (Game::kStepBeforeBegin) runtime.Step(kFrame);
        game.Begin(runtime);
        for (double t = 0.0; t < Game::kWarmUpSeconds; t += kFrame) {
            if constexpr (Game::kPrepareInWarmUp) Prepare();
            Play();
        }
    }
    ~GameScreen() { game.Close(runtime); }
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // The autopilot, off the allocation count.
    void Prepare() { game.Prepare(runtime); }
    // The frame as the allocations are counted.
    void Play() {
        game.Tick(runtime);
        runtime.Step(kFrame);
    }
    void Frame() {
        Prepare();
        Play();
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
    screen.game.WindowStarts();
    const AllocationTally tally = CountAllocations(
        kWindowFrames, [&] { screen.Prepare(); }, [&] { screen.Play(); }, [&] { return screen.game.Count(); });
    screen.game.PrintWindow();
    tally.Print(events);
    return 0;
}

}  // namespace BenchSupport
