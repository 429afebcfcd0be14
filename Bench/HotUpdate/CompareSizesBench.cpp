// Compare sizes, headless: puzzles of six numbers (the largest), one frame per iteration, against the same number of
// bare component updates in the same run. An autopilot drags each tile through the event system from the choice area
// into its slot, half a second a tile, so most frames are a tile following the finger with the clock running, and
// every sixth drop solves the puzzle and deals the next.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which a drag began or ended, the time text
// changed or a puzzle was dealt (and the two after) and frames in which a tile only followed the finger.
#include "Bench/Support/GameFrameBench.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeController.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeItem.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeSlot.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizesScenes.h"
#include "Scripts/View/UiKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWindowFrames = 3600;
constexpr int kDragFrames = 30;

int g_updatedComponents = 0;

Engine::Vector2 CentreOf(const Engine::GameObject* go) {
    const auto corners = Engine::RectTransformUtility::ScreenCorners(UiKit::RectOf(go), nullptr);
    return (corners[0] + corners[2]) * 0.5f;
}

struct Screen {
    Engine::Runtime runtime;
    int step = 0;
    Engine::Vector2 start, end;
    bool dragging = false;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Warning);
        Engine::Screen::SetSize(1080, 1920);
        Engine::EventSystem::Install(runtime);
        RegisterCompareSizesScenes();
        runtime.LoadSceneNow(CompareSizesScenes::kMain);
        runtime.Step(kFrame);
        Game().CompareNumMin = Game().CompareNumMax;
        // A long puzzle time, so the window is puzzles being solved rather than games running out.
        Game().WaitTime = CompareSizeController::kLongestWait;
        Game().StartBtnOnClick();
        for (int i = 0; i < 600; ++i) Frame();
    }

    static CompareSizeController& Game() { return *CompareSizeController::Instance.Get(); }

    // The first slot not holding its number, and the tile that belongs there.
    static bool NextMove(Engine::Vector2& from, Engine::Vector2& to) {
        CompareSizeController& g = Game();
        for (size_t i = 0; i < g.TargetOrder.size() && i < g.Slots.size(); ++i) {
            const CompareSizeSlot* slot = g.Slots[i].Get();
            if (slot->Num == g.TargetOrder[i]) continue;
            for (const auto& item : g.Items) {
                if (item.Get()->Num != g.TargetOrder[i]) continue;
                from = CentreOf(item.Get()->GetGameObject());
                to = CentreOf(slot->GetGameObject());
                return true;
            }
        }
        return false;
    }

    void Prepare() {
        auto& input = runtime.GetInput();
        if (!Game().isPlay && !dragging) return;
        if (!dragging) {
            if (!NextMove(start, end)) return;
            input.InjectMouseButton(0, true, start);
            dragging = true;
            step = 0;
        } else if (++step < kDragFrames) {
            input.InjectMouseMove(start + (end - start) * (float(step) / kDragFrames));
        } else {
            input.InjectMouseButton(0, false, end);
            dragging = false;
        }
    }

    void Frame() {
        Prepare();
        runtime.Step(kFrame);
    }

    struct Census {
        int Score;
        bool Playing;
        bool Dragging;
        int Filled;
        std::string Time;
        friend bool operator==(const Census&, const Census&) = default;
    };
    Census Count() const {
        int filled = 0;
        for (const auto& slot : Game().Slots) filled += !slot.Get()->IsEmpty();
        return {Game().Score, Game().isPlay, dragging, filled, Game().GameTimeText.Get()->GetText()};
    }

    static int UpdatedComponents() { return 1 + int(Engine::FindObjectsOfType<CompareSizeItem>().size()); }
};

void BM_CompareSizesScreen(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    g_updatedComponents = Screen::UpdatedComponents();
    state.counters["components"] = g_updatedComponents;
    state.counters["score"] = Screen::Game().Score;
}
BENCHMARK(BM_CompareSizesScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_updatedComponents > 0 ? g_updatedComponents : 10);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations() {
    Screen screen;
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Prepare(); }, [&] { screen.runtime.Step(kFrame); }, [&] { return screen.Count(); });
    std::printf("score after the window: %d\n", Screen::Game().Score);
    tally.Print("drag began or ended, time text, puzzle dealt");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_CompareSizesScreen", "BM_BaselineBareUpdates",
                                           "compare sizes", g_updatedComponents))
        return 1;
    ReportAllocations();
    return 0;
}
