// A full line-up screen, headless: the red/blue scene in play, one frame per iteration, against the same number of
// bare component updates in the same run. An autopilot presses when the moving block is just below the height of the
// one before it (a frame's travel can never skip that band), so bridges are finished one after another: the frames
// measured are a block sliding, the camera following it along the bridge, the score and the panels.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which the game placed, built or cleared
// something (and the two after) and frames in which it only moved things.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpGameManager.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpObstacle.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpScenes.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpScoreManager.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpUIManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kWarmUpSeconds = 60.0;
constexpr int kWindowFrames = 3600;
// Below the previous block by at most this (units): more than a frame's travel at the fastest speed, 2 units a second.
constexpr float kPressBand = 0.04f;
// A field point in screen pixels, below the top bar.
constexpr Engine::Vector2 kField{540.0f, 1200.0f};

int g_updatedComponents = 0;

struct Screen {
    Engine::Runtime runtime;
    bool pressed = false;
    int bridges = 0;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterLineUpScenes();
        runtime.LoadSceneNow(LineUpScenes::kRedBlue);
        runtime.Step(kFrame);
        Ui().StartGame();
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    static LineUpGameManager& Game() { return *LineUpGameManager::Instance.Get(); }
    static LineUpUIManager& Ui() { return *LineUpUIManager::Instance.Get(); }

    void Frame() {
        auto& input = runtime.GetInput();
        if (pressed) {
            input.InjectMouseButton(0, false, kField);
            pressed = false;
        } else if (WantsPress()) {
            input.InjectMouseButton(0, true, kField);
            pressed = true;
        }
        if (Ui().gameState() == LineUpGameState::GAMEOVER) Game().RestartGame();
        runtime.Step(kFrame);
    }

    static bool WantsPress() {
        LineUpGameManager& g = Game();
        const LineUpObstacle* newest = g.Newest();
        if (!g.playing || !g.canCreateObstacle || !newest || !newest->moving) return false;
        const auto& list = g.obstacleList;
        if (g.obstacleIndex < 1 || static_cast<size_t>(g.obstacleIndex) >= list.size()) return false;
        const float p = list[static_cast<size_t>(g.obstacleIndex - 1)].Get()->GetTransform()->Position().y;
        const float y = newest->GetTransform()->Position().y;
        return y <= p && y > p - kPressBand;
    }

    // What the game holds: a frame that changes any of it placed, spawned, built or cleared something.
    struct Census {
        size_t Blocks;
        int Index;
        LineUpGameState State;
        bool Playing;
        friend bool operator==(const Census&, const Census&) = default;
    };
    static Census Count() {
        return {Game().obstacleList.size(), Game().obstacleIndex, Ui().gameState(), Game().playing};
    }

    static int UpdatedComponents() {
        int n = 1;  // the game manager
        for (auto* c : Engine::FindObjectsOfType<LineUpObstacle>()) n += c->IsActiveAndEnabled();
        return n;
    }
};

void BM_LineUpScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["score"] = LineUpScoreManager::Instance.Get()->currentScore;
}
BENCHMARK(BM_LineUpScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 10);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    int restarts = 0;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames,
        [&] {
            restarts += Screen::Ui().gameState() == LineUpGameState::GAMEOVER;
            screen.Frame();
        },
        &Screen::Count);
    std::printf("score after the window: %d, restarts: %d\n", LineUpScoreManager::Instance.Get()->currentScore,
                restarts);
    tally.Print("block placed, bridge built or cleared");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_LineUpScreen", "BM_BaselineBareUpdates", "line-up",
                                           g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
