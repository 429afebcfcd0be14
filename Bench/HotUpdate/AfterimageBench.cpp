// The afterimage trainings, headless, the flashing ones and the relaxation videos each in its split-screen scene (its
// busiest: the pictures on the world canvas both eyes see, over two eye cameras' raster layers) and the sequence
// memory training in its one scene, each straight into a run, one frame per iteration, against the same number of
// bare component updates in the same run. The skins are registered before the start, as a second visit finds them;
// the relaxation video has no file headless, so its frames are the music's and the rasters'.
//
// Allocations are counted over a window of frames, split into the frames of a phase change (a picture shown or
// hidden, the black mask, a sound started or ended) and those that only moved the rasters.
#include "Bench/Support/GameFrameBench.h"
#include "Bench/Support/PictureBundles.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "HotUpdate/Afterimage/Afte_0/AfterImageImprove/AfterImageImproveScenes.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageEnhancement/AfterimageEnhancementScenes.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageRelaxation/AfterimageRelaxationScenes.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageSpecialTrain/AfterimageSpecialTrainScenes.h"
#include "HotUpdate/Afterimage/Afte_0/PostImageSystemTraining/PostImageSystemTrainingScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Model/SingletonManager/LocalDataManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWindowFrames = 6000;
constexpr double kWarmUpSeconds = 10.0;
constexpr int kPictures = 12;

void RegisterSkinsAndRaster() {
    const size_t skins = LocalDataManager::GetInstance().SkinListNames().size();
    for (size_t i = 0; i < skins; ++i) BenchSupport::RegisterSkinPictures(static_cast<int>(i), kPictures);
    BenchSupport::RegisterSlidingRaster();
}

struct Screen {
    Engine::Runtime runtime;

    explicit Screen(const char* scene) {
        Engine::Log::SetConsoleLevel(Engine::LogType::Error);
        Engine::Screen::SetSize(1920, 1080);
        Engine::EventSystem::Install(runtime);
        RegisterAfterimageEnhancementScenes();
        RegisterAfterImageImproveScenes();
        RegisterPostImageSystemTrainingScenes();
        RegisterAfterimageSpecialTrainScenes();
        RegisterAfterimageRelaxationScenes();
        RegisterSkinsAndRaster();
        GameStatic::IsGameMain = false;
        runtime.LoadSceneNow(scene);
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame) Frame();
    }

    void Frame() { runtime.Step(kFrame); }
};

// What a phase change changes: the graphics drawn, the sound sources, the voices sounding.
struct Census {
    size_t Drawn;
    size_t Sounds;
    size_t Voices;
    friend bool operator==(const Census&, const Census&) = default;
};

Census Count() {
    size_t drawn = 0;
    for (Engine::Graphic* g : Engine::FindObjectsOfType<Engine::Graphic>()) drawn += g->IsActiveAndEnabled();
    return {drawn, Engine::FindObjectsOfType<Engine::AudioSource>().size(),
            Engine::NullAudioBackend::Default().VoiceCount()};
}

int g_components = 0;

void BM_Scene(benchmark::State& state, const char* scene) {
    Screen screen(scene);
    for (auto _ : state) screen.Frame();
    // The manager and the two raster layers' movers.
    g_components = 3;
}
BENCHMARK_CAPTURE(BM_Scene, Enhancement, AfterimageEnhancementScenes::kSplitScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene, Improve, AfterImageImproveScenes::kSplitScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene, PictureShow, PostImageSystemTrainingScenes::kSplitScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene, SequenceMemory, AfterimageSpecialTrainScenes::kTrain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Scene, Relaxation, AfterimageRelaxationScenes::kSplitScreen)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareUpdates(benchmark::State& state) {
    BenchSupport::BareUpdatesFloor(state, g_components > 0 ? g_components : 3);
}
BENCHMARK(BM_BaselineBareUpdates)->Unit(benchmark::kMicrosecond);

void ReportAllocations(const char* scene) {
    Screen screen(scene);
    const BenchSupport::AllocationTally tally = BenchSupport::CountAllocations(
        kWindowFrames, [&] { screen.Frame(); }, [] { return Count(); }, 2);
    std::printf("%s: ", scene);
    tally.Print("a phase change: a picture, the mask, a sound started or ended");
}

}  // namespace

int main(int argc, char** argv) {
    if (!BenchSupport::RunGameAgainstFloor(argc, argv, "BM_Scene/PictureShow", "BM_BaselineBareUpdates",
                                           "split-screen timed picture show", g_components))
        return 1;
    ReportAllocations(AfterimageEnhancementScenes::kSplitScreen);
    ReportAllocations(AfterImageImproveScenes::kSplitScreen);
    ReportAllocations(PostImageSystemTrainingScenes::kSplitScreen);
    ReportAllocations(AfterimageSpecialTrainScenes::kTrain);
    ReportAllocations(AfterimageRelaxationScenes::kSplitScreen);
    return 0;
}
