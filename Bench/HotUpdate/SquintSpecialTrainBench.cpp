// The squint three-line training, headless: the sequence of the right eye's first direction at its quickest stage
// (a jump a second), the raster sliding behind, one frame per iteration, against bare component updates in the same
// run. The skin is registered before the start.
//
// Allocations are counted over a window of frames, split into the frames of a jump (the picture moved, its sounds
// started or ended) and those that only moved the raster.
#include "Bench/Support/GameFrameBench.h"
#include "Bench/Support/PictureBundles.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Strabismus/SquintSpecialTrain/ST_GameManager.h"
#include "HotUpdate/Strabismus/SquintSpecialTrain/ST_item.h"
#include "HotUpdate/Strabismus/SquintSpecialTrain/SquintSpecialTrainScenes.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWindowFrames = 3600;
constexpr int kQuickestStage = 3;
// The manager, the moving picture and the raster layer's mover.
const int kComponents = 3;

struct Screen {
    Engine::Runtime runtime;

    Screen() {
        Engine::Log::SetConsoleLevel(Engine::LogType::Error);
        Engine::Screen::SetSize(1920, 1080);
        Engine::EventSystem::Install(runtime);
        RegisterSquintSpecialTrainScenes();
        BenchSupport::RegisterSkinPictures(0, 16);
        BenchSupport::RegisterSlidingRaster();
        runtime.LoadSceneNow(SquintSpecialTrainScenes::kScene);
        runtime.Step(kFrame);
        ST_GameManager& m = Manager();
        m.Dropdowns[0]->SetValue(1);
        m.Dropdowns[3]->SetValue(kQuickestStage);
        m.But_StartGame();
        m.BtnEyeStart();
        // The frames the start settles in, outside every window.
        for (int i = 0; i < 3; ++i) runtime.Step(kFrame);
    }

    static ST_GameManager& Manager() { return *Engine::GameObject::Find("Managers")->GetComponent<ST_GameManager>(); }
    void Frame() { runtime.Step(kFrame); }
};

struct Census {
    Engine::Vector3 Picture;
    size_t Sounds;
    friend bool operator==(const Census&, const Census&) = default;
};

void BM_SquintSequence(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_SquintSequence)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, kComponents);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_SquintSequence", "BM_BaselineBareUpdates", "squint sequence",
                                           kComponents))
        return 1;
    Screen screen;
    BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Frame(); },
        [] {
            return Census{Screen::Manager().STItem->GetTransform()->Position(),
                          Engine::FindObjectsOfType<Engine::AudioSource>().size()};
        },
        2)
        .Print("a jump: the picture moved, its sounds started or ended");
    return 0;
}
