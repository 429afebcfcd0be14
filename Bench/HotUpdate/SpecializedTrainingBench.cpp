// The numbered-line training, headless: the flat scene in its pass over the longest line (a picture every 3 s, the
// bar stepping every 0.1 s, the raster sliding behind), one frame per iteration, against bare component updates in
// the same run; the pass starts again once it has ended. The skin is registered before the start.
//
// Allocations are counted over a window inside one pass, split into the frames in which a picture showed or the bar
// stepped and those that only moved the raster.
#include "Bench/Support/GameFrameBench.h"
#include "Bench/Support/PictureBundles.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Strabismus/SpecializedTraining/ST_GM_2.h"
#include "HotUpdate/Strabismus/SpecializedTraining/SpecializedTrainingScenes.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWindowFrames = 1200;
// The manager (bar), the raster layer's mover and the items' routines.
const int kComponents = 3;

struct Screen {
    Engine::Runtime runtime;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Error);
        Engine::Screen::SetSize(1920, 1080);
        Engine::EventSystem::Install(runtime);
        RegisterSpecializedTrainingScenes();
        BenchSupport::RegisterSkinPictures(0, 16);
        BenchSupport::RegisterSlidingRaster();
        Begin();
    }

    void Begin() {
        runtime.LoadSceneNow(SpecializedTrainingScenes::kFlat);
        runtime.Step(kFrame);
        ST_GM_2& m = Manager();
        m.ButMainPlay();
        m.BtnEyeStart();
        runtime.Step(kFrame);
    }

    static ST_GM_2& Manager() { return *Engine::GameObject::Find("Managers")->GetComponent<ST_GM_2>(); }

    void Frame() {
        if (Manager().PanelSettlement->ActiveSelf()) Begin();
        runtime.Step(kFrame);
    }
};

struct Census {
    int Index;
    float Fill;
    friend bool operator==(const Census&, const Census&) = default;
};

void BM_NumberedLineFlat(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_NumberedLineFlat)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, kComponents);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_NumberedLineFlat", "BM_BaselineBareUpdates", "numbered line",
                                           kComponents))
        return 1;
    Screen screen;
    BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Frame(); },
        [] {
            ST_GM_2& m = Screen::Manager();
            return Census{m.Index(), m.ProgressBar() ? m.ProgressBar()->FillAmount() : 0.0f};
        },
        2)
        .Print("a picture shown or a bar step");
    return 0;
}
