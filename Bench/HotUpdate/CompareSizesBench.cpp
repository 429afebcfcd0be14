// Compare sizes, headless: puzzles of six numbers (the largest), one frame per iteration, against the same number of
// bare component updates in the same run. An autopilot drags each tile through the event system from the choice area
// into its slot, half a second a tile, so most frames are a tile following the finger with the clock running, and
// every sixth drop solves the puzzle and deals the next.
//
// Allocations are counted with a global operator new hook: after a warm-up, a window of frames is stepped and the
// frames that allocated anything are reported, split into frames in which a drag began or ended, the time text
// changed or a puzzle was dealt (and the two after) and frames in which a tile only followed the finger.
#include "Bench/Support/GameScreenBench.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeController.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeItem.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizeSlot.h"
#include "HotUpdate/Enlightenment/CompareSizes/CompareSizesScenes.h"
#include "Scripts/View/UiKit.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kDragFrames = 30;

Engine::Vector2 CentreOf(const Engine::GameObject* go) {
    const auto corners = Engine::RectTransformUtility::ScreenCorners(UiKit::RectOf(go), nullptr);
    return (corners[0] + corners[2]) * 0.5f;
}

struct CompareSizes : BenchSupport::GameScreenDefaults {
    static constexpr double kWarmUpSeconds = 10.0;
    static constexpr int kFloorComponents = 10;
    int step = 0;
    Engine::Vector2 start, end;
    bool dragging = false;

    static void Open(Engine::Runtime& runtime) {
        RegisterCompareSizesScenes();
        runtime.LoadSceneNow(CompareSizesScenes::kMain);
    }
    void Begin(Engine::Runtime&) {
        Game().CompareNumMin = Game().CompareNumMax;
        // A long puzzle time, so the window is puzzles being solved rather than games running out.
        Game().WaitTime = CompareSizeController::kLongestWait;
        Game().StartBtnOnClick();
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

    void Prepare(Engine::Runtime& runtime) {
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

    int UpdatedComponents() const { return 1 + int(Engine::FindObjectsOfType<CompareSizeItem>().size()); }
    void Counters(benchmark::State& state) const { state.counters["score"] = Game().Score; }
    void PrintWindow() const { std::printf("score after the window: %d\n", Game().Score); }
};

}  // namespace

int main(int argc, char** argv) {
    return BenchSupport::RunGameScreen<CompareSizes>(argc, argv, "BM_CompareSizesScreen", "compare sizes",
                                                     "drag began or ended, time text, puzzle dealt");
}
