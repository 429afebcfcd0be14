// The sharpness training, headless: the split-screen scene past its countdown, a picture jumping over two eye cameras'
// raster layers, one frame per iteration, against the same number of bare component updates in the same run; then
// the flat scene the same way. The skin is registered before the start, as a second visit finds it.
//
// Allocations are counted over a window of frames, split into the frames of a jump (the picture changed place, a
// sound started or ended) and those that only moved the rasters.
#include "Bench/Support/GameFrameBench.h"
#include "Bench/Support/PictureBundles.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "HotUpdate/Strabismus/SharpnessTraining/SH_GameManager.h"
#include "HotUpdate/Strabismus/SharpnessTraining/SH_GameManager_VR.h"
#include "HotUpdate/Strabismus/SharpnessTraining/SharpnessTrainingScenes.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWindowFrames = 6000;
// Past the split-screen countdown.
constexpr double kWarmUpSeconds = 20.0;
constexpr int kPictures = 16;

struct Screen {
    Engine::Runtime runtime;

    explicit Screen(bool splitScreen) {
        Engine::Log::SetConsoleLevel(Engine::LogType::Error);
        Engine::Screen::SetSize(1920, 1080);
        Engine::EventSystem::Install(runtime);
        RegisterSharpnessTrainingScenes();
        BenchSupport::RegisterSkinPictures(0, kPictures);
        BenchSupport::RegisterSlidingRaster();
        runtime.LoadSceneNow(splitScreen ? SharpnessTrainingScenes::kSplitScreen : SharpnessTrainingScenes::kFlat);
        runtime.Step(kFrame);
        Engine::GameObject* managers = Engine::GameObject::Find("Managers");
        if (splitScreen) {
            managers->GetComponent<SH_GameManager_VR>()->StartXunLian();
        } else {
            managers->GetComponent<SH_GameManager>()->StartGame();
        }
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    void Frame() { runtime.Step(kFrame); }
};

// What a jump changes: where the picture is, and the sounds at points it plays, which go when they have ended.
struct Census {
    Engine::Vector3 Picture;
    size_t Sounds;
    friend bool operator==(const Census&, const Census&) = default;
};

Census Count() {
    Engine::GameObject* item = Engine::GameObject::Find("ST_Item_VR");
    if (!item) item = Engine::GameObject::Find("UICanvas/PanelGame/ST_item");
    return {item->GetTransform()->Position(), Engine::FindObjectsOfType<Engine::AudioSource>().size()};
}

int g_components = 0;

void BM_SharpnessSplitScreen(benchmark::State& state) {
    Screen screen(true);
    for (auto _ : state) screen.Frame();
    // The manager and the two raster layers' movers.
    g_components = 3;
}
BENCHMARK(BM_SharpnessSplitScreen)->Unit(benchmark::kMicrosecond);

void BM_SharpnessFlat(benchmark::State& state) {
    Screen screen(false);
    for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_SharpnessFlat)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_components > 0 ? g_components : 3);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations(bool splitScreen) {
    Screen screen(splitScreen);
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Frame(); }, [] { return Count(); }, 2);
    std::printf("%s: ", splitScreen ? SharpnessTrainingScenes::kSplitScreen : SharpnessTrainingScenes::kFlat);
    tally.Print("a jump: the picture, its size and sound, the sound's end");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_SharpnessSplitScreen", "BM_BaselineBareUpdates",
                                           "split-screen sharpness", g_components))
        return 1;
    ReportAllocations(true);
    ReportAllocations(false);
    return 0;
}
